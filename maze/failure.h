#pragma once

#include <stdexcept>
#include <string>

namespace quillon {

// A command's failure with a text for the user (UTF-8): the path and the reason.
// The windows show it in the application's one error box; the command line tool
// prints it.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quillon
