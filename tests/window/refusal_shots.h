// Pictures of the board's help for the screenshot tool: every kind of refused gesture, made by
// the pointer or the keys, with its words in the status line and its cue on the board while it
// shows (refusal-*.png); and "Show Possible Moves" at each stage, the pieces that may be taken
// up, the columns, the captures to choose among, and the landings of what is carried
// (possible-*.png).
#pragma once

#include <QString>

#include <functional>

class TForm1;

void shootRefusals(TForm1& form, const std::function<void(const QString& name)>& shoot);
