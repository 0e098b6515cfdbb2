// For tools/measure-play: the running program plays a game against its opponent through the
// board's own mouse events and reports what playing costs: processor time while the human
// ponders, frames and processor time during the computer's glides, and the time from the
// release of a human move to the first frame of the computer's glide. Inert unless the
// environment variable RIMBUL_MEASURE_PLAY is set.
#pragma once

class TForm1;

bool playMeasurementWanted();
void startPlayMeasurement(TForm1& form);
