// Pictures of the settings' parts for the screenshot tool: the language question offering
// English first (the last language chosen), and in each language the Theme menu with its
// Animation Speed and Language submenus open, the New Game menu with Pause Demo, the demo
// held with its words on the status line, and the demo's score cards naming its players.
#pragma once

#include <QString>

#include <functional>

class TForm1;

void shootPreferences(TForm1& form, const std::function<void(const QString& name)>& shoot);
