/*
 * Checks the password helpers on plain strings, with no shared state. hashPassword gives an
 * Argon2id string that does not contain the password. verifyPassword accepts the password in any
 * letter case. A stored value without the "$argon2id$" prefix is compared as a legacy upper-case
 * clear text.
 */
#include <gtest/gtest.h>

#include "tests/sys/QtPrinters.h"

#include "platform/sys/Passwords.h"

namespace {

TEST(Passwords, HashIsArgon2idAndVerifiesWhateverTheLetterCase) {
    const QString stored = hashPassword("segredo");
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_FALSE(stored.contains("segredo", Qt::CaseInsensitive));
    EXPECT_TRUE(verifyPassword(stored, "segredo"));
    // Letter case is ignored, but every other character counts, so a trailing space, other text or
    // an empty string fails.
    EXPECT_TRUE(verifyPassword(stored, "SEGREDO"));
    EXPECT_TRUE(verifyPassword(stored, "SeGrEdO"));
    EXPECT_FALSE(verifyPassword(stored, "segredo "));
    EXPECT_FALSE(verifyPassword(stored, "outra"));
    EXPECT_FALSE(verifyPassword(stored, ""));
}

TEST(Passwords, EachHashHasItsOwnSalt) {
    const QString first = hashPassword("ADMIN");
    const QString second = hashPassword("ADMIN");
    // Two hashes of one password differ because each carries its own salt, yet both verify the
    // same password typed in lower case.
    EXPECT_NE(first, second);
    EXPECT_TRUE(verifyPassword(first, "admin"));
    EXPECT_TRUE(verifyPassword(second, "admin"));
}

TEST(Passwords, AccentedLettersAreCaseInsensitiveToo) {
    const QString stored = hashPassword("ação");
    EXPECT_TRUE(verifyPassword(stored, "AÇÃO"));
    // Only case is ignored: "AÇÃO" matches "ação", but dropping the accents makes a different
    // password.
    EXPECT_FALSE(verifyPassword(stored, "ACAO"));
}

TEST(Passwords, LegacyClearValueMustEqualTheUpperCasedPassword) {
    EXPECT_FALSE(isPasswordHash("ADMIN"));
    EXPECT_FALSE(isPasswordHash(""));
    // isPasswordHash wants exactly the "$argon2id$" prefix, so the argon2i variant, plain text and
    // empty text all count as legacy clear values.
    EXPECT_FALSE(isPasswordHash("$argon2i$v=19$m=4096,t=3,p=1$x$y"));
    // A legacy value matches when it equals the typed password upper-cased, so "admin" becomes
    // "ADMIN".
    EXPECT_TRUE(verifyPassword("ADMIN", "admin"));
    EXPECT_TRUE(verifyPassword("ADMIN", "ADMIN"));
    EXPECT_FALSE(verifyPassword("ADMIN", "admin1"));
    EXPECT_FALSE(verifyPassword("admin", "admin"));  // stored values are upper case
}

TEST(Passwords, ADamagedHashVerifiesNothing) {
    QString stored = hashPassword("segredo");
    stored.chop(4);
    // A cut hash still looks like a hash by its prefix, but neither it nor a bare prefix verifies
    // any password.
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_FALSE(verifyPassword(stored, "segredo"));
    EXPECT_FALSE(verifyPassword("$argon2id$", "segredo"));
}

}  // namespace
