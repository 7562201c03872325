#pragma once

// The remembered set of each mode: the set number "Ref set #" / "Tra set #" in the settings file's
// "Calibration" section, and beside it "Ref set identity" / "Tra set identity", which says what that
// set is: the number it was written with, the set's Mode, Steps, range and comment, and a checksum of
// the whole record (its deleted flag left out, so marking does not change it).
//
// The set file and the settings file are two files: a purge that renumbers the sets and the new
// number written after it can be cut apart (a crash, a kill), and the number then names another set.
// With the identity beside it, start-up finds the set where it is now, or says that it is gone and
// works with the default set, instead of correcting every sweep with the wrong set.
//
// Settings written before the identity existed, or a number changed by hand (the identity then
// carries another number), are taken as they stand.
//
// The value of an identity key: number;mode;steps;start;stop;comment;checksum, with the comment's
// Latin-1 bytes percent-encoded and the checksum the SHA-1 of the record in hex. An empty value: no
// identity (the number is -1, "the first set", or named no set when it was written).

#include <QString>
#include <functional>
#include <optional>

#include "calibration/cal_files.h"
#include "core/app_paths.h"
#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "core/result.h"

namespace corvane {

inline const QString kCalibrationSection = QStringLiteral("Calibration");
QString rememberedSetKey(CalKind kind);       // "Ref set #", "Tra set #"
QString rememberedIdentityKey(CalKind kind);  // "Ref set identity", "Tra set identity"

struct SetIdentity {
    int number = -1;  // the set number it was written with
    int mode = 0;
    int steps = 0;
    QString start;  // the range as written (C locale, 17 significant digits)
    QString stop;
    QString comment;
    QString checksum;

    // The same record, wherever it is (the number is not compared).
    bool sameSet(const SetIdentity& other) const;
};

// The identity of set n of the file; nothing when n is negative or the file holds no set n.
std::optional<SetIdentity> identityOfSet(const QString& filePath, CalKind kind, int n);
QString formatIdentity(const SetIdentity& identity);
// Nothing for an empty or malformed value.
std::optional<SetIdentity> parseIdentity(const QString& text);

// Writes the identity of the set that `number` names in the file now (an empty value when none).
void writeRememberedIdentity(IniFile& ini, CalKind kind, int number, const QString& calibrationFolder);
// Writes the number and its identity.
void writeRememberedSet(IniFile& ini, CalKind kind, int number, const QString& calibrationFolder);

enum class RememberedState {
    AsStored,  // the number names the remembered set, or there is nothing to check it against
    Moved,     // the set is in the file under another number
    NotFound,  // the file holds the remembered set no longer
};
struct RememberedSet {
    RememberedState state = RememberedState::AsStored;
    int number = -1;  // the number to use (Moved: the set's number now)
    QString comment;  // the remembered set's comment (from its identity)
};
struct RememberedSets {
    RememberedSet ref;
    RememberedSet tra;
    const RememberedSet& of(CalKind kind) const { return kind == CalKind::Reflection ? ref : tra; }
};

// Checks the stored number against the identity stored beside it (its key's value).
RememberedSet resolveRememberedSet(const QString& calibrationFolder, CalKind kind, int storedNumber,
                                   const QString& identityText);

// "The remembered Reflection calibration set "cal 2" was not found in "FILE". Default Reflection mode
// calibration set is loaded."
QString rememberedSetNotFoundMessage(const QString& filePath, CalKind kind, const QString& comment);

// What a purge that follows the remembered set did.
struct FollowedPurge {
    int setsBefore = 0;
    int removed = 0;
    int rememberedBefore = -1;  // the remembered set's number before (-1: none to follow)
    int rememberedNow = -1;     // and after (-1 when the set itself was removed: "the first set")
};

// Drops the deleted sets of the kind (purgeSets) and keeps the remembered number of the settings file
// on its set: a set after dropped ones moves down, a dropped set gives -1 ("the first set"). Before
// the purge the remembered number's identity is made current (written when it is missing or out of
// date), so that a crash between the purge and the new number leaves a pair start-up can follow.
// betweenWrites, when given, runs after the purge and before the new number is written; returning
// false stops there (the settings then still hold the number from before the purge).
Result<FollowedPurge> purgeFollowingRememberedSet(const DataFolderLock& held, const AppPaths& paths, CalKind kind,
                                                  const std::function<bool()>& betweenWrites = {});

}  // namespace corvane
