// The checks that guard the administration windows: the signed-in user's
// type, read fresh from the database, with the message a refusal shows.
#pragma once

// True for an administrator. Otherwise says so and returns false; a user not
// found is told only when `reportNotFound`.
bool checkAdministrator(bool reportNotFound = false);
// True for the system's support; otherwise says why and returns false.
bool checkSupport();
