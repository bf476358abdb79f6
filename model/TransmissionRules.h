#pragma once

#include <QtGlobal>

// The rules of the transmission page's rows: the group captions placed before a state parameter,
// the parameters that have no row, and what the third column ("send by change") holds.
namespace TransmissionRules
{

// What the third column of a row holds: a check box and a threshold spin box, a bare check box
// (1: send on any change), or nothing (the byte keeps what the image holds).
enum class EChange { CheckSpin, CheckOnly, None };
// The byte of a parameter's transmission record that the third column edits.
constexpr quint8 kChangeByte = 3;

// A group caption, inserted before the state table row of `beforeId` whether or not the device has
// any parameter of the group.
struct TCaption {
    quint16 beforeId;
    const char *caption;
};

// The third column of the parameters from `first` to `last`.
struct TChangeRule {
    quint16 first;
    quint16 last;
    EChange change;
};

extern const TCaption captions[];
extern const int captionCount;
extern const TChangeRule changeRules[];
extern const int changeRuleCount;

// The caption placed before a parameter, or null.
const char *captionBefore(quint16 id);
// Latitude, longitude, speed, course and altitude are sent with every point anyway: no row.
bool hasRow(quint16 id);
// The third column of a parameter of value type `type`.
EChange changeOf(quint16 id, quint8 type);

} // namespace TransmissionRules
