#pragma once

#include <QStringList>

// Status texts that the worker translates in its context ("usb_handler") but does not spell out
// where it translates them: texts kept in an array, texts passed on as a QString, and the two
// texts of every device command, put together from the command's name at run time. lupdate
// cannot find them in the worker's code; WorkerStatusTexts.cpp names each of them, so that they
// and their English stay in QtLanguage_en.ts.
namespace WorkerStatusTexts {

// The source texts (Russian), as the worker passes them to the translation.
QStringList sources();

} // namespace WorkerStatusTexts
