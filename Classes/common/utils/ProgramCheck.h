// Stopping the program on a programming error, in every build.
#pragma once

// Logs "<source>:<line>: <function>: Assertion `<expression>' failed." through the engine's log
// and aborts, as the C library's assert does, but also where NDEBUG is defined. For arguments
// no caller may pass (an index outside a fixed list); outside input is checked, never asserted.
[[noreturn]] void failProgramCheck(const char* expression, const char* source, const char* function,
                                   int line);
