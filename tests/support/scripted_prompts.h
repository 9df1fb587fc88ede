// Prompts that a test answers beforehand and reads afterwards.
#pragma once

#include "ui/prompts.h"

#include <QList>

namespace velumo {

/// A question for which no answer is queued gets No or Cancel.
class ScriptedPrompts : public Prompts {
public:
    QList<bool> answers;     ///< For ask() and confirm(), in order.
    QList<ChosenFile> files; ///< For both file choices, in order.
    QList<QColor> colours;

    QList<Message> messages; ///< Every message and question so far.
    QList<FileChoice> fileChoices;

    /// The texts of the messages and questions since the last call.
    QStringList takeTexts()
    {
        QStringList texts;
        for (const Message& message : std::exchange(messages, {}))
            texts += message.text;
        return texts;
    }

    void tell(const Message& message) override { messages += message; }
    bool ask(const Message& question) override
    {
        tell(question);
        return next(answers).value_or(false);
    }
    bool confirm(const Message& question) override { return ask(question); }
    std::optional<ChosenFile> chooseFileToOpen(const FileChoice& choice) override
    {
        fileChoices += choice;
        return next(files);
    }
    std::optional<ChosenFile> chooseFileToSave(const FileChoice& choice) override
    {
        return chooseFileToOpen(choice);
    }
    std::optional<QColor> chooseColour(const QColor& /*initial*/) override { return next(colours); }

private:
    template <typename T>
    static std::optional<T> next(QList<T>& queue)
    {
        return queue.isEmpty() ? std::nullopt : std::optional(queue.takeFirst());
    }
};

} // namespace velumo
