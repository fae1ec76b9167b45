#pragma once
#include <QString>

namespace sheet {

// A file written under a temporary name beside its final one and renamed
// over it when complete, so that a failed or cancelled write never leaves
// half a file (nor touches an older file of the same name).
class ReplacingFile
{
public:
    explicit ReplacingFile(const QString &finalPath); // raises when the folder refuses
    ~ReplacingFile();                                 // removes the temporary file unless committed
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    QString tempPath() const { return m_temp; }
    void commit(); // raises when the rename fails

private:
    QString m_final;
    QString m_temp;
    bool m_done = false;
};

} // namespace sheet
