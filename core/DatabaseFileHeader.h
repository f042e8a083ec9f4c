#pragma once
// The first bytes of a database file's header page, as the backups read them:
// the page's type, the version of the on-disk structure (the engine's flag bit
// set) and the header's flags. Firebird 3's structure (12) and Firebird 4's
// (13) lay them out alike.
#include <QtGlobal>

namespace backup::header {

constexpr qint64 kOdsOffset = 18;
constexpr qint64 kFlagsOffset = 42;
constexpr char kPageType = 1;
constexpr quint16 kOdsEngineFlag = 0x8000;

// The structure versions of the engines the system runs on (Debian 12's
// Firebird 3, Debian 13's Firebird 4), without the engine's flag.
constexpr bool isKnownStructure(quint16 major) {
    return major == 12 || major == 13;
}

// The structure's version a header holds at kOdsOffset, as the engine writes it.
inline quint16 structureVersion(const uchar* header) {
    return quint16(header[kOdsOffset] | header[kOdsOffset + 1] << 8);
}

}  // namespace backup::header
