#pragma once
// The caller's side of a picker: look the typed text up first, show the picker only when
// that finds nothing. Both answer in mod一般::PickResult, in the picker's column order.
//
//   if (lookups::lookUpOrPick(db, lookups::customerPicker(), txt客戶代號->text()))
//       take PickResult[0], [1], [5] (tax rate), [7] (closing day) ...
//
// A button or F9 that lists the whole table calls pick(unitName, QString()).

#include <QString>

namespace platform {
class Db;
}

namespace lookups {

struct PickerSpec;

// Empties PickResult and fills it from the first row in the picker's scope whose code or name
// equals the trimmed text exactly (each element trimmed, Null as empty). True when found; an
// empty text finds nothing. Throws DbError.
bool lookUp(platform::Db& db, const PickerSpec& spec, const QString& typed);

// Sets PickSearchText and shows the picker modally. True when a row was chosen.
bool pick(const QString& unitName, const QString& searchText);

// lookUp, and when it finds nothing, pick with the trimmed typed text. True when either gave
// a row. Set a picker's mode global before and clear it after, as for pick.
bool lookUpOrPick(platform::Db& db, const PickerSpec& spec, const QString& typed);

} // namespace lookups
