// Pictures of the ways of playing beyond the mouse, for the screenshot tool: the keyboard's
// cursor at each stage and, at the kas selection, in every board theme; a hint shown; the
// computer's last move marked and told; two players at one board.
#pragma once

#include <QString>

#include <functional>

class TForm1;

void shootPlayModes(TForm1& form, const std::function<void(const QString& name)>& shoot);
