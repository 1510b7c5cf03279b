#pragma once

namespace quillon::testapp {

// One QApplication for the whole test program, made on first use so the
// embedded browser can be prepared before it exists.
void EnsureTestApplication();

}  // namespace quillon::testapp
