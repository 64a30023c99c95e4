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
        m_entries[path] = Entry{stamp, std::move(parsed)};
    }
    // The same unless a parse of the same file is kept already; gives what is kept afterwards.
    Parsed putIfAbsent(const std::string& path, const FileUtils::FileStamp& stamp, Parsed parsed) {
        std::lock_guard<std::mutex> lock(m_mutex);
        Entry& entry = m_entries[path];
        if (!entry.parsed || entry.stamp != stamp) entry = Entry{stamp, std::move(parsed)};
        return entry.parsed;
    }
    void erase(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.erase(path);
    }
    // Empties the table and frees the parses on the reads queue, off the frame thread: a purge
    // of every file read ahead frees megabytes of parses.
    void clearAway() {
        auto old = std::make_shared<std::map<std::string, Entry>>();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            old->swap(m_entries);
        }
        StorageWorker::reads().post([old = std::move(old)]() mutable { old.reset(); });
    }
    size_t size() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries.size();
    }

private:
    struct Entry {
        FileUtils::FileStamp stamp;
        Parsed parsed;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};

} // namespace eng
