#pragma once
// The one shape of every picker: a modal window with a read-only list of one table's rows,
// handing the chosen row back in mod一般::PickResult.
//
// The caller sets PickSearchText (and a mode global where the picker has one) and shows the
// window by its unit name (platform::openModalWindow). The window empties PickResult when it
// is made, reads its list once at the first activation, and closes after a choice (Enter,
// double-click, right button: element i = column i of the current row, hidden columns
// included) or Esc (PickResult left empty). A picker that adds boxes of its own (a filter, a
// date range) derives from this class, places them above grid() and calls LoadPickList again.

#include "lookups/PickerSpec.h"
#include "platform/forms/FormWindow.h"

class QFrame;
class QLabel;
class QStatusBar;

namespace platform {
class ResultGrid;
}

namespace lookups {

class PickerWindow : public platform::FormWindow {
public:
    explicit PickerWindow(PickerSpec spec, QWidget* parent = nullptr);

    // Fills the list from `searchText`; when it finds nothing and the picker has a fallback,
    // from every row in scope. A failure is shown under the picker's error title and leaves
    // the list as it was.
    void LoadPickList(const QString& searchText);
    // Copies `row` into PickResult (nothing for row 0, an empty list) and closes the window.
    void choose(int row);

    platform::ResultGrid* grid() const { return m_grid; }
    QString statusText() const;
    const PickerSpec& spec() const { return m_spec; }

protected:
    // A picker with boxes of its own sets its scope here (its date range, say).
    PickerSpec& mutableSpec() { return m_spec; }
    QFrame* panel() const { return m_panel; }
    void onFirstActivation() override;

private:
    void placeBesideOtherWindows();

    PickerSpec m_spec;
    QFrame* m_panel;
    platform::ResultGrid* m_grid;
    QStatusBar* m_statusBar;
    QLabel* m_status;
};

} // namespace lookups
