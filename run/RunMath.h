// The run engine's arithmetic on doubles, guarded: a time, a length or a
// size may come from a movie that reports nothing usable (zero, negative,
// infinite or NaN), and none of that may turn into an undefined conversion
// or a division by zero. Each function says what it gives instead.
#pragma once

// `value` truncated toward zero; NaN gives `fallback`, values beyond int's
// range are held at its ends. 2.999 -> 2, -0.5 -> 0, 1e300 -> INT_MAX.
int TruncateToInt(double value, int fallback);

// Thousandths of `part` in `whole`, truncated and held to 0..1000: what the
// progress bar and the movie slider show. A `whole` that is not above 0 or
// not finite, or a `part` that is NaN, gives 0.
// Example: 2.5 s of a 10 s cue -> 250.
int Permille(double part, double whole);

// The point `permille` thousandths into `whole` seconds: where the movie
// slider's position stands in the movie. A `whole` that is not above 0 or not
// finite gives 0.
double PermilleOf(int permille, double whole);

// Milliseconds of `seconds`, truncated toward zero (1.9999 s -> 1999 ms); NaN
// gives -1, the mark of an unknown time.
int MillisecondsOf(double seconds);
