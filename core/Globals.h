// Globals of the whole run that are not the data module's.
//
// DiretorioSistema (the executable's folder, then the database named by the
// configuration file) is declared with the data module in core/UDM.h.
#pragma once

#include <QString>

// Login of the signed-in user, upper case; set once by a successful login,
// empty before it and cleared when the program ends. Rights checks locate the
// TUSUARIO row whose LOGIN equals it exactly.
extern QString LoginUsuario;
