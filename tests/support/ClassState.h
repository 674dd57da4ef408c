#pragma once

namespace pushfold::test {

// Puts every class-level state a test program can see back as a fresh
// process has it: the log silent with an empty capture, a fresh in-memory
// store, the settings and the classes' statics at their start values. The
// test main runs it before each test.
void ResetClassState();

}  // namespace pushfold::test
