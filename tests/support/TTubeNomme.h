#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe, for what must never wait on one. A reader held in open() or
// read() would hang the test for good: after a while the pipe's writing end
// is opened and closed, which lets any reader go, and the test says it was
// held instead of hanging.
class TTubeNomme {
public:
    explicit TTubeNomme(const QString& chemin) : chemin_(QFile::encodeName(chemin))
    {
        cree_ = ::mkfifo(chemin_.constData(), 0600) == 0;
    }

    bool cree() const { return cree_; }
    // The pipe moved to another path, in place of what stood there.
    bool deplace(const QString& chemin)
    {
        const QByteArray nouveau = QFile::encodeName(chemin);
        if (::rename(chemin_.constData(), nouveau.constData()) != 0) return false;
        chemin_ = nouveau;
        return true;
    }

    // Runs f; true when f had to be let go.
    bool retient(const std::function<void()>& f, std::chrono::milliseconds delai = std::chrono::seconds(10))
    {
        std::atomic<bool> fini = false;
        bool libere = false;
        std::thread garde([&] {
            std::unique_lock verrou(mutex_);
            if (condition_.wait_for(verrou, delai, [&] { return fini.load(); })) return;
            while (!fini) {
                const int fd = ::open(chemin_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    libere = true;
                }
                condition_.wait_for(verrou, std::chrono::milliseconds(50), [&] { return fini.load(); });
            }
        });
        f();
        {
            const std::lock_guard verrou(mutex_);
            fini = true;
        }
        condition_.notify_all();
        garde.join();
        return libere;
    }

private:
    QByteArray chemin_;
    bool cree_ = false;
    std::mutex mutex_;
    std::condition_variable condition_;
};
