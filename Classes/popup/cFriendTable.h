#pragma once
// The table of friend rows that the friend popups share (inbox, challenge lists, brags,
// overtaken friends, invitations). The popup derives from this beside its popup base and is the
// table's data source and delegate: each cell holds one row node (tag 0), read once from the
// popup's row file when the cell is made and filled again whenever the cell shows another row;
// the cell's tag is its row index, so a button in a row finds the row through its parents.
//
// Every row shows its friend's picture (tag 2 in the row node) from the profile picture store:
// shown at once when stored, otherwise "none.png" and one download per row index while the
// popup lives (none for an empty file name or a stored file). A download carries the file name
// it was asked for and is stored under that name, whatever the row index holds when it lands;
// the rows showing that file then take it. A reply after the popup has gone only stores the file.
//
// A popup provides its rows (rowCount, rowPicture), its row file (createCellNode reads it with
// readRowNode) and the rest of a row (updateCellNode, which calls updatePicture); sizes default
// to the inbox table's and are virtual. A table may show several rows side by side in a cell
// (rowsPerCell): the cell's row nodes are tagged 0, 1, ... and the cell at i shows the rows
// rowsPerCell x i onward; updateCellNode then also gets the indices past the last row, to hide
// the node.
#include "engine/network/HttpClient.h"
#include "engine/ui/TableView.h"

#include <set>
#include <string>

namespace eng {
class Node;
class Ref;
class Sprite;
class Texture2D;
}
class cFriendPictureReply;

class cFriendTable : public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kRowNodeTag = 0;
    static constexpr int kPictureTag = 2;

    cFriendTable();
    ~cFriendTable() override;

    // --- what the popup provides ---
    virtual unsigned int rowCount() const = 0;
    // The picture of a row: its profile image address and the store's file name ("" for none).
    // False past the end of the rows.
    virtual bool rowPicture(int index, std::string& url, std::string& file) const = 0;
    virtual eng::Node* createCellNode() = 0;
    // Fills a row node for the row at index; calls updatePicture for the picture.
    virtual void updateCellNode(int index, eng::Node* rowNode) = 0;
    virtual int getCellHeight() const { return 78; }
    virtual int getTableHeight() const { return 487; }
    virtual int getTableY() const { return 119; }
    virtual float getCellWidth() const { return 420; }
    virtual float getTableX() const { return 30; }
    virtual int rowsPerCell() const { return 1; }
    // Where the row node of a slot (0 .. rowsPerCell - 1) sits in its cell.
    virtual eng::Point rowNodePosition(int slot) const;
    // The picture sprite of a row node (the direct child tagged kPictureTag), or null.
    virtual eng::Sprite* pictureSprite(eng::Node* rowNode) const;

    // --- the shared mechanism ---
    // Builds the table (vertical, top-down, at (x, y)) on parent, loaded and hidden; the popup
    // shows it when its opening has played. Nothing when there are no rows; the table otherwise.
    eng::TableView* buildTable(eng::Node* parent);
    eng::TableView* getTable() const { return m_table; }
    // Reloads and puts row 0 at the top edge of the view.
    void showFirstRow();
    // The picture step of updateCellNode: the stored picture, else "none.png" and a download;
    // with a fixed frame given, that frame and no download. Scaled 110 points wide times the
    // scale the row file gave the picture (taken once per table class and process).
    void updatePicture(int index, eng::Node* rowNode, const char* fixedFrame = nullptr);
    // Starts the download of a row's picture, at most once per row index.
    void downloadImage(int index);
    // A finished download: stored under its file name and shown in the rows of that file.
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    bool isRequested(int index) const { return m_requested.count(index) != 0; }
    // The row index a node inside a row node belongs to, at any depth below it: the cell's tag
    // times rowsPerCell plus the row node's tag; -1 outside a table cell.
    static int rowIndexOf(eng::Node* nodeInRow, int rowsPerCell = 1);
    // The default picture scale of this table class (0 until the first row was filled).
    float getDefaultPictureScale() const;

    // Sprite helpers for pictures: a frame by name (nothing for an unknown one), a texture over
    // its full size.
    static void showFrame(eng::Sprite* sprite, const char* frameName);
    static void showTexture(eng::Sprite* sprite, eng::Texture2D* texture);

    // --- the table's requests ---
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

protected:
    // Reads a row file with a fresh default loader library, the owner as its owner and no
    // animation manager kept; null when the file does not give a node.
    static eng::Node* readRowNode(const char* file, eng::Ref* owner);
    // Sets this table class's default picture scale from the sprite unless one is set.
    void takeDefaultPictureScale(const eng::Sprite* sprite) const;

private:
    float& defaultScale() const;
    eng::TableView* m_table = nullptr;        // retained
    cFriendPictureReply* m_reply = nullptr;   // retained; the downloads' target
    std::set<int> m_requested;
};
