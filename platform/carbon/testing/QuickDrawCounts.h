#pragma once
// For tests of drawing, here and in the libraries above: QuickDraw's off-screen worlds counted,
// and a NewGWorld call made to fail.

// Off-screen worlds alive now, so a leak shows.
long LiveGWorldCount();
// The NewGWorld call numbered callsFromNow, counting from now (1 is the next one), fails with
// memFullErr; 0 cancels.
void FailNewGWorldCall(long callsFromNow);
