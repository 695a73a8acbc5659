#pragma once

class DemoServerProcess;

// Signs in, opens Live View 4x4, fills `tiles` cells and waits for their frames, signs out;
// `cycles` times. After each sign-out prints the resident memory, the allocator's bytes in use and
// free, and the live QObjects, then which classes have more live objects than after the first
// cycle.
int runSignInCycles(DemoServerProcess &server, int cycles, int tiles);
