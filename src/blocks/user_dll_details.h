// The setup dialog's "Подробно" listing of a user block's library.
#pragma once

#include <string>

namespace mivo {

class UserDllBlock;

// "Файл:   " and the name; then "Файл не найден!", or the size, a rule, "Функции:" and each entry point
// of the contract as a C declaration followed by "Есть" or "Нет". Lines end with '\n'.
std::string UserDllDetails(const UserDllBlock& block);

}  // namespace mivo
