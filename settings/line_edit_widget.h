#pragma once

#include "model/TDeviceProfile.h"
#include "settings/FieldText.h"
#include "settings/SettingField.h"
#include "settings/TLineEditDesc.h"

#include <QWidget>

class QAbstractButton;
class QLineEdit;

// A caption and a line edit bound to a field of the settings image (see ELineEditMode for the
// text of each mode). Get_data() only shows the field; only a user's edit or Clear() writes it,
// and never past the field's bytes:
// - a Text field takes no more characters than it has bytes; a text made only of the mask's
//   literals (an emptied "+" phone number) stores zeros;
// - a HexBytes field stores all its digits or, empty, zeros; anything between is incomplete;
// - with `whole`, only input the mask and validator accept as complete is stored.
// Input that cannot be stored is marked and the field keeps what it held before the edit began (an
// edit begins with the first change after the field was shown, and ends when the field loses the
// focus); the reason shows at once under the field and stays its tool tip. A text whose characters
// Windows-1251 cannot hold is stored with '?' for them, and the field says so. Leaving the field
// shows the stored value again.
// The line edit is as wide as the field's longest value, so that the fields of a page line up.
// A `secret` field echoes as a password, with a toggle that shows the text.
// The line edit is named by the group and caption; its accessible description is its tool tip.
//
// The descriptor is checked against the profile: the field must exist, Float and HexU32 fields
// must be 4 bytes and a mask must not hold more than the field. An editor that fails shows
// nothing, is disabled and never writes.
class line_edit_widget : public QWidget
{
    Q_OBJECT

public:
    line_edit_widget(const TLineEditDesc &desc, const TDeviceProfile &profile, QWidget *parent = nullptr);

    // A field that is not editable is read-only; Clear() still empties it.
    void set_editable(bool editable);

    bool isBound() const { return m_field.isBound(); }
    const SettingField &field() const { return m_field; }
    QLineEdit *lineEdit() const { return m_edit; }
    // The toggle of a secret field that shows its text (null for other fields).
    QAbstractButton *revealButton() const { return m_reveal; }
    // The text shown is input that was not stored.
    bool showsIncomplete() const;
    // What the field says about the input (None when nothing), and the words it says it with.
    ETextProblem problem() const { return m_problem; }
    QString problemText() const { return m_problem_text; }

public slots:
    // Re-reads the field into the line edit; writes nothing.
    void Get_data();
    // Zeroes the field, then shows it.
    void Clear();
    // Stores the line edit's text, when it can be stored whole.
    void Update_setting();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool checkDescriptor();
    void fitWidth();
    void showProblem(ETextProblem problem, const QString &detail = QString());
    QString describe(ETextProblem problem, const QString &detail) const;

    TLineEditDesc m_desc;
    SettingField m_field;
    QLineEdit *m_edit = nullptr;
    QAbstractButton *m_reveal = nullptr;
    QString m_problem_text;
    ETextProblem m_problem = ETextProblem::None;
    // The field's bytes when the user's edit began; empty while no edit is going on.
    QByteArray m_before_edit;
    // What the line edit's text() reads with nothing typed: the mask's literals, or empty.
    QString m_blank_text;
};
