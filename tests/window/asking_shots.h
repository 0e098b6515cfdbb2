// Pictures of the questions before a game is lost and of the result summary, for the
// screenshot tool: the new game asked about with a game under way, an opponent chosen after a
// finished game (the score cards alone), quitting, and the summary of a game that ended with a
// forfeit and a hint used.
#pragma once

#include <QString>

#include <functional>

class TForm1;

void shootAsking(TForm1& form, const std::function<void(const QString& name)>& shoot);
