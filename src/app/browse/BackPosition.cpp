/*
 * Keeps the message shown now and the one shown before it, and moves the current one into the back
 * position only when a different message is noted.
 */
#include "BackPosition.h"

namespace tavrel {

void BackPosition::noteShown(const QString& fullPath, const QString& number)
{
    if (m_currentMessageFullPath != fullPath) {
        m_maenoMessageFullPath = m_currentMessageFullPath;
        m_maenoMessageNumber = m_currentMessageNumber;
        m_currentMessageFullPath = fullPath;
        m_currentMessageNumber = number;
    } else if (m_currentMessageNumber != number) {
        // Same board, another number: the path is copied back unchanged and only the number moves.
        m_maenoMessageFullPath = m_currentMessageFullPath;
        m_maenoMessageNumber = m_currentMessageNumber;
        m_currentMessageNumber = number;
    }
}

} // namespace tavrel
