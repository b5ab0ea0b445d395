#include "dosimport/ReaderProgress.h"

namespace vesk::dosimport {

ReaderProgress::ReaderProgress(Progress& progress, const QString& caption)
    : m_progress(progress), m_caption(caption)
{
    m_progress.setLines(m_caption, QString());
}

void ReaderProgress::record(qint64 number)
{
    m_progress.setLines(m_caption, QStringLiteral("Record #: ") + QString::number(number));
    m_progress.step();
}

} // namespace vesk::dosimport
