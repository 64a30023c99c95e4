#pragma once
// Parsed files kept by full path, each under the stamp of the file it was read from, so a file
// changed on disk is never answered from its old parse. Shared by the scene-file reader (JSON
// documents) and the sprite cache (a sheet's frame records); safe on any thread (the frame thread
// reads, reading ahead fills).
#include "engine/base/StorageWorker.h"
#include "engine/platform/FileUtils.h"

#include <json/json.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace eng {

template <class T = Json::Value>
class ParsedFiles {
public:
    using Parsed = std::shared_ptr<const T>;

    // What is kept for the path when it was read from the file with this stamp; null otherwise.
    Parsed find(const std::string& path, const FileUtils::FileStamp& stamp) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_entries.find(path);
        return it != m_entries.end() && it->second.stamp == stamp ? it->second.parsed : nullptr;
    }
    // Keeps the parse for the path, over whatever was kept for it.
    void put(const std::string& path, const FileUtils::FileStamp& stamp, Parsed parsed) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries[path] = Entry{stamp, std::move(parsed), false};
    }
    // The same unless a parse of the same file is kept already; gives what is kept afterwards.
    // `readAhead`: the parse comes from reading ahead, and a purge keeps it (see clearAway).
    Parsed putIfAbsent(const std::string& path, const FileUtils::FileStamp& stamp, Parsed parsed,
                       bool readAhead = false) {
        std::lock_guard<std::mutex> lock(m_mutex);
        Entry& entry = m_entries[path];
        if (!entry.parsed || entry.stamp != stamp) entry = Entry{stamp, std::move(parsed), false};
        entry.readAhead = entry.readAhead || readAhead;
        return entry.parsed;
    }
    // Whether a parse of the file with this stamp is kept; if so, reading ahead has it from now
    // on as if it had parsed it itself.
    bool adoptForReadAhead(const std::string& path, const FileUtils::FileStamp& stamp) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_entries.find(path);
        if (it == m_entries.end() || it->second.stamp != stamp || !it->second.parsed) return false;
        it->second.readAhead = true;
        return true;
    }
    void erase(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.erase(path);
    }
    // Empties the table but for what reading ahead parsed, and frees the parses on the reads
    // queue, off the frame thread. What reading ahead parsed is every file a screen may show,
    // checked against its file at each use; dropping it would make every later screen parse on
    // the frame thread again until the next reading ahead.
    void clearAway() {
        auto old = std::make_shared<std::map<std::string, Entry>>();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto it = m_entries.begin(); it != m_entries.end();) {
                if (it->second.readAhead) {
                    ++it;
                } else {
                    old->insert(*it);
                    it = m_entries.erase(it);
                }
            }
        }
        StorageWorker::reads().post([old = std::move(old)]() mutable { old.reset(); });
    }
    // The parses reading ahead left, kept by clearAway.
    size_t readAheadCount() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t n = 0;
        for (const auto& entry : m_entries) n += entry.second.readAhead ? 1 : 0;
        return n;
    }
    size_t size() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries.size();
    }

private:
    struct Entry {
        FileUtils::FileStamp stamp;
        Parsed parsed;
        bool readAhead = false;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};

} // namespace eng
