#ifndef VQ_TIMESCALE_H
#define VQ_TIMESCALE_H

namespace vq {

// The program's own waits that a user watches go by (game ticks, flashes,
// blinking marks, fades) pass through scaledMs, so that tests can run them
// faster: the factor is 1 for the program, and only tests change it, in
// their own process through setTimeScale or in a program they start through
// the environment variable FOLVEX_TIME_SCALE (read once, at the first wait;
// a value that is no number, not above 0 or above 1 is ignored).
double timeScale();
void setTimeScale(double factor);

// The wait of ms milliseconds at the time scale: exactly ms at scale 1, else
// rounded and at least 1 (a wait never turns into "at once", which a timer
// takes for another meaning). 0 and less stay as they are.
int scaledMs(int ms);

} // namespace vq

#endif
