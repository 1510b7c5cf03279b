#pragma once

#include <QString>
#include <functional>
#include <string>

namespace quillon::testing {

// Makes the special files the file tests need. Each returns an empty string
// when it worked, otherwise why not (the test then skips with that reason).
std::string MakeFifo(const QString& path);
std::string MakeSocket(const QString& path);
// A character device of the kind of /dev/full (1, 7), which takes no byte;
// needs root.
std::string MakeFullDevice(const QString& path);

// Runs `check` in a child process as an ordinary user (nobody) when the tests
// run as root, so that permissions hold as they do for a user; otherwise just
// in a child. Returns what `check` returned, or -1 when the child could not
// run or did not finish normally.
int RunAsOrdinaryUser(const std::function<int()>& check);

// The same in a child process of the same user, for checks that change what
// the whole process does (its stop state, its signal handlers).
int RunInChild(const std::function<int()>& check);

bool RunningAsRoot();

}  // namespace quillon::testing
