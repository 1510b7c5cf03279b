# A short fuzz run from a fresh seed corpus: the seeds are made, then the
# fuzzer runs a fixed number of inputs over them. Fails when the fuzzer finds
# a crash, a sanitizer report, a leak or a timeout.
#   cmake -DSEEDS=<photo_seeds> -DFUZZER=<photo_fuzzer> -DWORK=<folder> -DRUNS=<n> -P short_run.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/seeds ${WORK}/corpus ${WORK}/findings)
execute_process(COMMAND ${SEEDS} ${WORK}/seeds RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "photo_seeds failed (${made})")
endif()
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=20 -rss_limit_mb=2048 -max_len=65536
          -artifact_prefix=${WORK}/findings/ ${WORK}/corpus ${WORK}/seeds
  RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (${fuzzed}); the input is in ${WORK}/findings")
endif()
