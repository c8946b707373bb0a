#pragma once

// Puts the program's forms and shared globals back to what a fresh process has, so that the tests of one
// binary run whole, in any order, as they would one per process; the program's day is the tests' day
// again (support/TestDay.h).
void resetProgramGlobals();
