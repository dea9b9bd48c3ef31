/*
 * Redirects the standard error descriptor itself into a temporary file, and puts the saved one
 * back at the first text() or at destruction.
 */
#pragma once

#include <QByteArray>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace ionora::test {

// Captures what is written on standard error while alive.
class StderrCapture {
public:
    StderrCapture()
    {
        m_file.open();
        // Sends text already buffered to the old target, keeping it out of the capture.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        // Makes a second call harmless, as when the destructor follows text().
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace ionora::test
