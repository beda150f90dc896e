#pragma once
// A dialog service for the window tests: records every box and help request, and answers
// the file dialogs from a queue (a cancelled dialog when the queue is empty).
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "controls/Dialogs.h"

class FakeDialogs : public volmaro::ui::DialogService {
public:
    QStringList errors;
    QStringList errorDetails;  // each error box's informative text, beside its message
    QStringList warnings;
    QStringList messages;
    QStringList messageDetails;  // each message box's informative text, beside its message
    int helpRequests = 0;
    std::vector<volmaro::ui::FileRequest> saveRequests;
    std::vector<volmaro::ui::FileRequest> openRequests;
    int imageRequests = 0;
    std::deque<QString> fileAnswers;  // an empty text answers "cancelled"
    QStringList questions;
    std::deque<volmaro::ui::SaveAnswer> saveAnswers;  // "Annuler" when empty
    QStringList textPrompts;
    std::deque<QString> textAnswers;  // cancelled when empty

    void Error(const QString& message) override { DetailedError(message, QString()); }
    void DetailedError(const QString& message, const QString& informative) override
    {
        errors << message;
        errorDetails << informative;
    }
    void Warning(const QString& message) override { warnings << message; }
    void Message(const QString& message) override { DetailedMessage(message, QString()); }
    void DetailedMessage(const QString& message, const QString& informative) override
    {
        messages << message;
        messageDetails << informative;
    }
    QStringList replaceQuestions;
    std::deque<volmaro::ui::ReplaceAnswer> replaceAnswers;  // "Annuler" when empty
    volmaro::ui::ReplaceAnswer AskReplace(const QString& message) override
    {
        replaceQuestions << message;
        if (replaceAnswers.empty()) return volmaro::ui::ReplaceAnswer::Cancel;
        const volmaro::ui::ReplaceAnswer answer = replaceAnswers.front();
        replaceAnswers.pop_front();
        return answer;
    }
    volmaro::ui::SaveAnswer AskSave(const QString& message) override
    {
        questions << message;
        if (saveAnswers.empty()) return volmaro::ui::SaveAnswer::Cancel;
        const volmaro::ui::SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::optional<QString> SaveFileName(const volmaro::ui::FileRequest& request) override
    {
        saveRequests.push_back(request);
        return Next();
    }
    std::optional<QString> OpenFileName(const volmaro::ui::FileRequest& request) override
    {
        openRequests.push_back(request);
        return Next();
    }
    std::optional<QString> SaveImageFileName() override
    {
        ++imageRequests;
        return Next();
    }
    void ShowHelpContents() override { ++helpRequests; }
    std::optional<QString> AskText(const QString& /*title*/, const QString& prompt, const QString& /*initial*/) override
    {
        textPrompts << prompt;
        if (textAnswers.empty()) return std::nullopt;
        QString answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    void Reset()
    {
        errors.clear();
        errorDetails.clear();
        warnings.clear();
        messages.clear();
        messageDetails.clear();
        replaceQuestions.clear();
        replaceAnswers.clear();
        helpRequests = 0;
        saveRequests.clear();
        openRequests.clear();
        imageRequests = 0;
        fileAnswers.clear();
        questions.clear();
        saveAnswers.clear();
        textPrompts.clear();
        textAnswers.clear();
    }

private:
    std::optional<QString> Next()
    {
        if (fileAnswers.empty()) return std::nullopt;
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
};

// Installs a new recording service as the program's dialogs and returns it.
inline FakeDialogs* InstallFakeDialogs()
{
    auto fake = std::make_unique<FakeDialogs>();
    FakeDialogs* raw = fake.get();
    volmaro::ui::SetDialogs(std::move(fake));
    return raw;
}
