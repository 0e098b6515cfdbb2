// Pictures of the game's record window for the screenshot tool: a game against Ambuyat played
// to its end, the record window beside it with the game reviewed, a past position on the board
// with the move played and the best one marked, and the review under way.
#pragma once

#include <QString>

#include <functional>

class TForm1;

void shootRecord(TForm1& form, const std::function<void(const QString& name)>& shoot);
