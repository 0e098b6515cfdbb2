// Pictures of the board's column and row numbers and of a move drawn as a path, for the
// screenshot tool: in every board theme, the numbers at the start and the computer's last
// move after its opening, its kas selection and its kas move, with a hint beside it; the
// numbers hidden; and the Theme menu with the numbers' item.
#pragma once

#include <QString>

#include <functional>

class TForm1;

void shootBoardNumbers(TForm1& form, const std::function<void(const QString& name)>& shoot);
