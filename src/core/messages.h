#pragma once

// Every message box of the program goes through this interface, so tests can record the texts and
// answer questions without a human, and the command-line tool can print them.

#include <QString>
#include <QStringList>
#include <deque>

namespace corvane {

enum class MessageKind { Information, Warning, Error };

class Messages {
public:
    virtual ~Messages() = default;
    // Shows a message and returns when the user has acknowledged it.
    virtual void show(const QString& text, MessageKind kind = MessageKind::Information) = 0;
    // Asks a yes/no question; true means yes.
    virtual bool askYesNo(const QString& text) = 0;
};

// Records every text; answers questions from a queue, then with defaultAnswer.
class RecordingMessages : public Messages {
public:
    void show(const QString& text, MessageKind kind = MessageKind::Information) override {
        shown.append(text);
        kinds.push_back(kind);
    }
    bool askYesNo(const QString& text) override {
        asked.append(text);
        if (answers.empty()) return defaultAnswer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void clear() {
        shown.clear();
        asked.clear();
        kinds.clear();
    }

    QStringList shown;
    QStringList asked;
    std::deque<MessageKind> kinds;
    std::deque<bool> answers;
    bool defaultAnswer = true;
};

// Writes messages to standard error and answers every question with a fixed answer (the
// command-line tool: a script cannot answer a box).
class StderrMessages : public Messages {
public:
    explicit StderrMessages(bool answer = false) : m_answer(answer) {}
    void show(const QString& text, MessageKind kind = MessageKind::Information) override;
    bool askYesNo(const QString& text) override;
    const QStringList& history() const { return m_history; }

private:
    bool m_answer;
    QStringList m_history;
};

}  // namespace corvane
