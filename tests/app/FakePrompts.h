#pragma once

#include "app/UserPrompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A stand-in for the window's dialogs: records every box and answers the PIN prompt from a list.
// The record is shared, so a test keeps reading it after the window took ownership.
class FakePrompts : public UserPrompts
{
public:
    struct Box {
        QString kind; // "critical" or "information"
        QString title;
        QString text;
    };
    struct Record {
        QList<Box> boxes;
        QStringList secretTitles;
        QStringList secretLabels;
        QList<Qt::InputMethodHints> secretHints;
        // Answers of the PIN prompt, first first; a null string cancels. No answer left: cancel.
        QStringList answers;
        // Called while an information or a critical box is "open".
        std::function<void()> whileInformation;
        std::function<void()> whileCritical;
        // Answers of the file dialogs, first first; an empty string cancels. No answer left: cancel.
        QStringList fileNames;
        QStringList fileCaptions;
        QStringList fileStarts; // the folder or proposed name each dialog started with
        QStringList fileFilters;
        // Answers of yes/no questions; none left: no.
        QList<bool> questionAnswers;
        // The device lists offered for selection, and who answers: the chosen position, -1 cancels
        // (no answerer: cancel).
        QList<QStringList> deviceLists;
        std::function<int(const QStringList &)> chooseDevice;
        // Answers of the print dialog, first first: a printer name, or "pdf:FILE" for print to file;
        // a null string cancels. No answer left: cancel.
        QStringList printers;
        int printerDialogs = 0;
        // The IMEIs whose kept settings were offered, and the files chosen, first first (none left:
        // closed without a choice).
        QStringList keptImeis;
        QStringList keptChoices;
        // The edit counts of each unsaved-edits question, and its answers (none left: drop them).
        QList<int> unsavedCounts;
        QList<EUnsavedEdits> unsavedAnswers;
        // The changes each settings write offered, in order; answered from questionAnswers.
        QList<QList<TSettingChange>> writePreviews;

        int count(const QString &kind) const
        {
            int n = 0;
            for (const Box &b : boxes)
                n += b.kind == kind;
            return n;
        }
    };

    explicit FakePrompts(std::shared_ptr<Record> record)
        : m_record(std::move(record))
    {
    }

    void critical(QWidget *, const QString &title, const QString &text) override
    {
        m_record->boxes.append({QStringLiteral("critical"), title, text});
        if (m_record->whileCritical)
            m_record->whileCritical();
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        m_record->boxes.append({QStringLiteral("information"), title, text});
        if (m_record->whileInformation)
            m_record->whileInformation();
    }
    bool askSecret(QWidget *, const QString &title, const QString &label, Qt::InputMethodHints hints,
                   QString *text) override
    {
        m_record->secretTitles.append(title);
        m_record->secretLabels.append(label);
        m_record->secretHints.append(hints);
        if (m_record->answers.isEmpty())
            return false;
        const QString answer = m_record->answers.takeFirst();
        if (answer.isNull())
            return false;
        *text = answer;
        return true;
    }

    void warning(QWidget *, const QString &title, const QString &text) override
    {
        m_record->boxes.append({QStringLiteral("warning"), title, text});
    }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        m_record->boxes.append({QStringLiteral("question"), title, text});
        return !m_record->questionAnswers.isEmpty() && m_record->questionAnswers.takeFirst();
    }
    QString openFileName(QWidget *, const QString &caption, const QString &filter, const QString &start) override
    {
        m_record->fileStarts.append(start);
        return fileName(caption, filter);
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &filter, const QString &start) override
    {
        m_record->fileStarts.append(start);
        return fileName(caption, filter);
    }

    int chooseDevice(QWidget *, const QStringList &devices) override
    {
        m_record->deviceLists.append(devices);
        return m_record->chooseDevice ? m_record->chooseDevice(devices) : -1;
    }

    QString chooseKeptSettings(QWidget *, const QString &imei, bool) override
    {
        m_record->keptImeis.append(imei);
        return m_record->keptChoices.isEmpty() ? QString() : m_record->keptChoices.takeFirst();
    }

    EUnsavedEdits askUnsavedEdits(QWidget *, int count, const QString &) override
    {
        m_record->unsavedCounts.append(count);
        return m_record->unsavedAnswers.isEmpty() ? EUnsavedEdits::Drop : m_record->unsavedAnswers.takeFirst();
    }

    bool confirmSettingsWrite(QWidget *, const QList<TSettingChange> &changes, const QString &,
                              const std::function<QString(const QString &)> &) override
    {
        m_record->writePreviews.append(changes);
        return !m_record->questionAnswers.isEmpty() && m_record->questionAnswers.takeFirst();
    }

    bool choosePrinter(QWidget *, QString *printerName, QString *pdfFileName) override
    {
        ++m_record->printerDialogs;
        if (m_record->printers.isEmpty())
            return false;
        const QString answer = m_record->printers.takeFirst();
        if (answer.isNull())
            return false;
        const bool toFile = answer.startsWith(QLatin1String("pdf:"));
        *printerName = toFile ? QString() : answer;
        *pdfFileName = toFile ? answer.mid(4) : QString();
        return true;
    }

private:
    QString fileName(const QString &caption, const QString &filter)
    {
        m_record->fileCaptions.append(caption);
        m_record->fileFilters.append(filter);
        return m_record->fileNames.isEmpty() ? QString() : m_record->fileNames.takeFirst();
    }

    std::shared_ptr<Record> m_record;
};
