/*
 * Keeps each text in the history before printing it to stderr; a question is printed with the
 * fixed answer it returns.
 */
#include "core/messages.h"

#include <cstdio>

namespace corvane {

void StderrMessages::show(const QString& text, MessageKind) {
    m_history.append(text);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

bool StderrMessages::askYesNo(const QString& text) {
    m_history.append(text);
    std::fprintf(stderr, "%s [%s]\n", text.toLocal8Bit().constData(), m_answer ? "yes" : "no");
    return m_answer;
}

}  // namespace corvane
