#pragma once
// The parameters of one game-server request: keys in plain byte order, each with the list of
// text values put under it. The server reads a key put once as a JSON string and a key put
// several times as a JSON array of strings, so numbers travel as text too.
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

class cParamList {
public:
    typedef std::map<std::string, std::vector<std::string>> Params;

    cParamList() = default;
    virtual ~cParamList() = default;

    // Appends the text to the key's values.
    void add(const std::string& key, const std::string& text);
    // Writes every key into value (an object; a null value becomes one), in key order: one value
    // as a string member, several as an array appended to what the member already holds.
    void getJson(Json::Value& value) const;
    // getJson over a null value, written with jsoncpp's styled writer; "null" without parameters.
    std::string getJsonString() const;

    const Params& getParams() const { return m_params; }
    // The values of a key (empty when it was never put).
    const std::vector<std::string>& getValues(const std::string& key) const;
    bool has(const std::string& key) const { return m_params.count(key) != 0; }
    bool empty() const { return m_params.empty(); }

    // jsoncpp's styled (indented) form of any value, as request bodies are written.
    static std::string styledText(const Json::Value& value);

protected:
    Params m_params;
};
