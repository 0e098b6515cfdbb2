// Pictures of what the board says by itself, for the screenshot tool: in every board theme,
// the opening column under the pointer, and a kas carried over a landing in guided play (its
// captures lit, the other landings marked); in the built-in theme the tooltips over a piece
// and over the computer's kas.
#pragma once

#include <QString>

#include <functional>

class TForm1;

void shootHighlights(TForm1& form, const std::function<void(const QString& name)>& shoot);
