// The engine reaches time and randomness only through its seams (FrameHost, RandomSource). Include
// this header last in an engine source file, after every standard header: it turns a stray call of
// the C library's generator or of a blocking sleep into a compile error.
#pragma once

#pragma GCC poison rand srand sleep usleep
