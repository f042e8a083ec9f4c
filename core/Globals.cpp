/*
 * Defines the signed-in user's login, empty until a login succeeds.
 */
#include "core/Globals.h"

QString LoginUsuario;
