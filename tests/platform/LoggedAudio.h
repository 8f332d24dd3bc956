// A sound server for tests that logs, in order, what the sound thread does with it.
#pragma once

#include "platform/SoundService.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// A gate can hold every write, as a full server buffer would.
struct ServerLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    std::vector<uint8_t> bytes;   // every byte handed to the server, in order
    std::vector<int16_t> written; // the samples of every write, one after the other
    std::vector<int16_t> sounded; // those of them that are not silence
    bool available = true;        // false: no server to connect to
    int writesUntilLoss = -1;     // the connection is lost at the write after these (-1: never)
    bool held = false;

    void add(std::string e)
    {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
        changed.notify_all();
    }
    // Waits for the sound thread to get there; a thread that never does fails the test.
    template <class Pred> bool waitFor(Pred pred)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return pred(); });
    }
    void hold(bool on)
    {
        std::lock_guard lock(mutex);
        held = on;
        changed.notify_all();
    }
    size_t count(const std::string& e)
    {
        std::lock_guard lock(mutex);
        return size_t(std::count(events.begin(), events.end(), e));
    }
};

class LoggedStream final : public TAudioStream {
public:
    explicit LoggedStream(ServerLog& log) : m_log(log) {}
    // The stream is opened for little-endian samples.
    bool write(const uint8_t* bytes, size_t size) override
    {
        std::unique_lock lock(m_log.mutex);
        m_log.changed.wait(lock, [&] { return !m_log.held; });
        if (m_log.writesUntilLoss == 0) {
            m_log.writesUntilLoss = -1; // a new connection holds
            m_log.events.push_back("lost");
            m_log.changed.notify_all();
            return false;
        }
        if (m_log.writesUntilLoss > 0)
            --m_log.writesUntilLoss;
        m_log.bytes.insert(m_log.bytes.end(), bytes, bytes + size);
        for (size_t i = 0; i + 1 < size; i += 2) {
            const auto v = int16_t(uint16_t(bytes[i] | bytes[i + 1] << 8));
            m_log.written.push_back(v);
            if (v != 0)
                m_log.sounded.push_back(v);
        }
        m_log.events.push_back("write");
        m_log.changed.notify_all();
        return true;
    }
    bool flush() override
    {
        m_log.add("flush");
        return true;
    }

private:
    ServerLog& m_log;
};

class LoggedAudio final : public TAudioSystem {
public:
    explicit LoggedAudio(ServerLog& log) : m_log(log) {}
    std::unique_ptr<TAudioStream> open(uint32_t rate, uint16_t channels) override
    {
        bool available;
        {
            std::lock_guard lock(m_log.mutex);
            available = m_log.available;
        }
        m_log.add((available ? "open " : "no server ") + std::to_string(rate) + "/" + std::to_string(channels));
        return available ? std::make_unique<LoggedStream>(m_log) : nullptr;
    }

private:
    ServerLog& m_log;
};
