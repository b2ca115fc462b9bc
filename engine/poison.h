// The engine reaches time and randomness only through its seams (FrameHost, RandomSource): this
// header turns a stray call of the C library's generator or of a blocking sleep into a compile
// error. Standard headers still use these names, so include it after every other header, fenced
// by "clang-format off" and "on" so that include sorting cannot move it up.
#pragma once

#pragma GCC poison rand srand sleep usleep
