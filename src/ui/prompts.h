// Every message, question and file choice goes through this interface, so that tests can answer them.
#pragma once

#include <QColor>
#include <QStringList>

#include <functional>
#include <optional>

namespace velumo {

enum class Icon { None, Information, Warning };

struct Message {
    Message(const char* plainText) : text(QString::fromUtf8(plainText)) {}
    Message(QString plainText, Icon shownIcon = Icon::None, QString ownTitle = {})
        : text(std::move(plainText)), icon(shownIcon), title(std::move(ownTitle))
    {}

    QString text;
    Icon icon = Icon::None;
    QString title; ///< The program's name when empty.
    int help = 0; ///< A page of the main help book, which a Help button beside the answers opens; 0 for none.
};

struct FileChoice {
    QString title;
    QString folder;
    QString name;        ///< The name offered.
    QStringList filters; ///< Such as "Access (*.mdb)"; the case of a file's extension does not count.
    int filter = 0;      ///< The one chosen at first.
};

struct ChosenFile {
    QString path;
    int filter = 0;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void tell(const Message& message) = 0;
    /// True for Yes.
    virtual bool ask(const Message& question) = 0;
    /// True for OK, false for Cancel.
    virtual bool confirm(const Message& question) = 0;

    /// Each gives nothing for Cancel.
    virtual std::optional<ChosenFile> chooseFileToOpen(const FileChoice& choice) = 0;
    /// The name comes as typed: adding an extension and asking before overwriting are the caller's.
    virtual std::optional<ChosenFile> chooseFileToSave(const FileChoice& choice) = 0;
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;

    /// Runs a user's action. When it throws, tells the reason and gives false.
    bool attempt(const std::function<void()>& action);
};

/// The prompts as real dialogs.
class DialogPrompts : public Prompts {
public:
    void tell(const Message& message) override;
    bool ask(const Message& question) override;
    bool confirm(const Message& question) override;
    std::optional<ChosenFile> chooseFileToOpen(const FileChoice& choice) override;
    std::optional<ChosenFile> chooseFileToSave(const FileChoice& choice) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
};

} // namespace velumo
