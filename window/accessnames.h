// What a screen reader says of the main window's controls that show no words of their own
// (the pattern list and its picture, the hidden trace), and the keys that reach the buttons
// beside the board, in the interface language and again at every switch of it.
#pragma once

class TForm1;

// Once, after the keyboard's set-up: the names, the pattern label as the list's buddy, Tab
// and Alt keys for "You Move First" and "Play Again".
void nameWindowControls(TForm1& form);
