// The folder reader on real folders: which files it reports, the order of its messages, stops
// while it waits in a message, nested stops, and where its messages may come from.
#include "app/folder_reader.h"
#include "platform/wtl/window.h"
#include "views/shell_fixtures.h"
#include "support/gtest.h"
#include "support/scoped_override.h"
#include "support/window_test.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace korvi_test;

namespace {

// Receives the reader's messages and records them: "begin", the item's file name, "end".
class ReaderSink : public CWindowImpl<ReaderSink, CWindow, CWinTraits<WS_OVERLAPPED, 0>> {
public:
    DECLARE_WND_CLASS_EX("KorviReaderSink", 0, -1)

    CBackgroundFolderReader* reader = nullptr;
    // One entry per message received, in arrival order: "begin", the item's base name (or "?" when
    // the reader does not vouch for it), then "end".
    std::vector<std::string> events;
    // Runs parallel to events, index for index. Each entry is IsSentByReader's answer for that
    // message, and it is false whenever reader is unset.
    std::vector<bool> fromReader;
    // Called after each item has been recorded, so a test can act from inside the reader's message
    // (RequestStop, for instance) with that item already counted.
    std::function<void()> onItem;
    // Run when WM_APP is dispatched. A test can post WM_APP to act at a chosen point of pumping,
    // such as inside a stop.
    std::function<void()> onApp;

    BEGIN_MSG_MAP(ReaderSink)
        MESSAGE_HANDLER(WM_FOLDERREAD_BEGIN, OnBegin)
        MESSAGE_HANDLER(WM_FOLDERREAD_ITEM, OnItem)
        MESSAGE_HANDLER(WM_FOLDERREAD_END, OnEnd)
        MESSAGE_HANDLER(WM_APP, OnApp)
    END_MSG_MAP()

    LRESULT OnBegin(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        Record(uMsg, wParam, lParam, "begin");
        return 0;
    }
    LRESULT OnItem(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        // Only a message the reader vouches for has wParam and lParam read as a folder and an item
        // list. A posted WM_FOLDERREAD_ITEM with 1 and 2 would otherwise be dereferenced as
        // pointers.
        bool genuine = reader && reader->IsSentByReader(uMsg, wParam, lParam);
        Record(uMsg, wParam, lParam,
               genuine ? BaseName(ParsingName(reinterpret_cast<IShellFolder*>(wParam),
                                              reinterpret_cast<LPCITEMIDLIST>(lParam)))
                       : "?");
        // The hook runs after Record, so a stop it requests comes after this item is in events.
        if (onItem)
            onItem();
        return 0;
    }
    LRESULT OnEnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        Record(uMsg, wParam, lParam, "end");
        return 0;
    }
    LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL&)
    {
        if (onApp)
            onApp();
        return 0;
    }

    // True only while the last recorded event is "end"; tests pump until it holds.
    bool Ended() const { return !events.empty() && events.back() == "end"; }
    // The item names without "begin" and "end", sorted so that comparisons do not depend on the
    // order of enumeration. Any "?" entries stay in.
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (const std::string& e : events)
            if (e != "begin" && e != "end")
                items.push_back(e);
        std::sort(items.begin(), items.end());
        return items;
    }

private:
    // Pushes to both vectors together, so events and fromReader always have the same length.
    void Record(UINT uMsg, WPARAM wParam, LPARAM lParam, const std::string& what)
    {
        events.push_back(what);
        fromReader.push_back(reader && reader->IsSentByReader(uMsg, wParam, lParam));
    }
};

// One COM interface on the heap: made with one reference, deleted with the last (from any thread).
template <class I, const IID* iid>
class ComObject : public I {
public:
    // A virtual destructor, so that delete this in Release destroys the whole GatedFolder or
    // GatedEnum with its members.
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        // Answers only IUnknown and the one interface, and adds a reference for the caller on
        // success.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, *iid)) {
            *object = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is atomic, so AddRef and Release from the reader thread and the test thread do not
    // race.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Uses the value the decrement returned; m_refs is gone once delete this has run.
        LONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

private:
    // Starts at 1: the creator owns the first reference, so Attach adopts a new object without a
    // further AddRef.
    std::atomic<LONG> m_refs{1};
};

// A real folder whose enumerator hands out its first item at once and every further one only once
// the gate is open, so that a test knows where the reader is: between its first item and its next.
class GatedFolder : public ComObject<IShellFolder, &IID_IShellFolder> {
public:
    // m_real holds its own reference to the real folder. The gate handle is borrowed, not closed
    // here.
    GatedFolder(IShellFolder* real, HANDLE gate) : m_real(real), m_gate(gate) {}

    // The node of a real folder, read through a gated folder.
    static FolderNode Wrap(const FolderNode& real, HANDLE gate)
    {
        FolderNode node = real;
        // Attach drops the node's copied reference to the real folder, which the gated folder
        // keeps alive through its own m_real.
        node.spParentFolder.Attach(new GatedFolder(real.spParentFolder, gate));
        return node;
    }

    HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST item, IBindCtx* context, REFIID riid, void** object) override
    {
        CComPtr<IShellFolder> child;
        // Always asks the real folder for IShellFolder, whatever riid is, so the child can be
        // wrapped. A request for another interface then fails in the QueryInterface below with
        // E_NOINTERFACE.
        HRESULT hr = m_real->BindToObject(item, context, IID_IShellFolder, reinterpret_cast<void**>(&child));
        if (FAILED(hr))
            return hr;
        CComPtr<IShellFolder> gated;
        // Subfolders bound through a gated folder are gated too, by the same gate.
        gated.Attach(new GatedFolder(child, m_gate));
        // QueryInterface adds the caller's reference, and gated drops its own on return. On
        // failure the wrapper is therefore deleted.
        return gated->QueryInterface(riid, object);
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND owner, SHCONTF flags, IEnumIDList** list) override
    {
        CComPtr<IEnumIDList> real;
        HRESULT hr = m_real->EnumObjects(owner, flags, &real);
        // S_FALSE or a null enumerator is passed back unwrapped, with its hr.
        if (hr != S_OK || !real)
            return hr;
        *list = new GatedEnum(real, m_gate);
        return S_OK;
    }

    // This and the methods below forward unchanged to the real folder, so item lists, attributes
    // and names are the real ones.
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND owner, IBindCtx* context, LPOLESTR name, ULONG* eaten,
                                               LPITEMIDLIST* list, ULONG* attributes) override
    {
        return m_real->ParseDisplayName(owner, context, name, eaten, list, attributes);
    }
    HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST item, IBindCtx* context, REFIID riid, void** object) override
    {
        return m_real->BindToStorage(item, context, riid, object);
    }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM column, LPCITEMIDLIST a, LPCITEMIDLIST b) override
    {
        return m_real->CompareIDs(column, a, b);
    }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND owner, REFIID riid, void** object) override
    {
        return m_real->CreateViewObject(owner, riid, object);
    }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT count, LPCITEMIDLIST* items, SFGAOF* attributes) override
    {
        return m_real->GetAttributesOf(count, items, attributes);
    }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND owner, UINT count, LPCITEMIDLIST* items, REFIID riid, UINT* reserved,
                                            void** object) override
    {
        return m_real->GetUIObjectOf(owner, count, items, riid, reserved, object);
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST item, SHGDNF flags, STRRET* name) override
    {
        return m_real->GetDisplayNameOf(item, flags, name);
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND owner, LPCITEMIDLIST item, LPCOLESTR name, SHGDNF flags,
                                        LPITEMIDLIST* out) override
    {
        return m_real->SetNameOf(owner, item, name, flags, out);
    }

private:
    class GatedEnum : public ComObject<IEnumIDList, &IID_IEnumIDList> {
    public:
        GatedEnum(IEnumIDList* real, HANDLE gate) : m_real(real), m_gate(gate) {}

        HRESULT STDMETHODCALLTYPE Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override
        {
            // Counts calls to Next. The first passes at once; each later call waits until the gate
            // is set or 10000 ms have passed, and then enumerates anyway.
            if (m_handedOut++ > 0)
                ::WaitForSingleObject(m_gate, 10000);
            return m_real->Next(count, items, fetched);
        }
        // Skip, Reset and Clone are not gated; Clone hands out the real enumerator.
        HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return m_real->Skip(count); }
        HRESULT STDMETHODCALLTYPE Reset() override { return m_real->Reset(); }
        HRESULT STDMETHODCALLTYPE Clone(IEnumIDList** list) override { return m_real->Clone(list); }

    private:
        CComPtr<IEnumIDList> m_real;
        HANDLE m_gate;
        int m_handedOut = 0;
    };

    CComPtr<IShellFolder> m_real;
    HANDLE m_gate;
};

// A gate that stays open once opened.
class Gate {
public:
    // Manual reset, not set at first: once set it stays set, so every later wait returns at once.
    Gate() : m_event(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Gate() { ::CloseHandle(m_event); }
    // Not copyable, so only one owner closes the handle.
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    HANDLE Get() const { return m_event; }
    void Open() { ::SetEvent(m_event); }

private:
    HANDLE m_event;
};

// Each test gets a sink window on this thread that asks this reader which messages are its own,
// plus an empty temporary folder.
class FolderReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        ASSERT_TRUE(sink.Create(nullptr, CWindow::rcDefault, "sink"));
        sink.reader = &reader;
    }
    void TearDown() override
    {
        // Stops before the sink is destroyed, so no message from the reader arrives at a destroyed
        // window.
        reader.StopAndPumpMessages();
        sink.DestroyWindow();
        ::CoUninitialize();
    }
    // False when Start refuses. Otherwise it pumps until "end" is recorded and returns what the
    // stop returns.
    bool ReadToEnd(const FolderNode& node)
    {
        if (!reader.Start(sink, node))
            return false;
        PumpMessagesUntil([&] { return sink.Ended(); });
        return reader.StopAndPumpMessages();
    }

    CBackgroundFolderReader reader;
    ReaderSink sink;
    // Removed after TearDown has stopped the reader.
    TempFolder folder;
};

// The cases show that the ending must be last and is matched in any case. A full path or a bare
// ".jpg" counts; "jpg" without a dot, "" and "c.jpg.bak" do not.
TEST(FolderReaderEndings, MatchAtTheEndIgnoringCase)
{
    struct Case {
        const char* name;
        bool image;
    } cases[] = {
        {"a.JPEG", true},  {"b.Tif", true},     {"C:\\x\\PHOTO.JPG", true}, {".jpg", true},
        {"raw.CR2", true}, {"scan.tiff", true}, {"pic.psd", true},          {"c.jpg.bak", false},
        {"d.gif", false},  {"e.bmp", false},    {"jpg", false},             {"", false},
        {"x.jp", false},   {"y.tiffs", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBackgroundFolderReader::HasImageEnding(c.name), c.image) << c.name;
}

TEST_F(FolderReaderTest, ReportsImageFilesOnlyBetweenBeginAndEnd)
{
    for (const char* name : {"a.JPEG", "b.Tif", "c.jpg.bak", "d.gif", "e.bmp", "f.nef"})
        folder.AddFile(name);
    // A folder whose name has an image ending must not be reported.
    folder.AddFolder("sub.jpg");
    ASSERT_TRUE(ReadToEnd(MakeFolderNode(folder.Path())));

    // Guards the front() and back() calls below.
    ASSERT_GE(sink.events.size(), 2u);
    EXPECT_EQ(sink.events.front(), "begin");
    EXPECT_EQ(sink.events.back(), "end");
    EXPECT_EQ(sink.Items(), (std::vector<std::string>{"a.JPEG", "b.Tif", "f.nef"}));
    // Every message, begin and end included, passed IsSentByReader.
    EXPECT_TRUE(std::all_of(sink.fromReader.begin(), sink.fromReader.end(), [](bool b) { return b; }));
    // After the stop the reader holds no thread handle.
    EXPECT_EQ(reader.GetHandle(), nullptr);
}

TEST_F(FolderReaderTest, FolderWithoutImagesGivesBeginAndEnd)
{
    folder.AddFile("notes.txt");
    ASSERT_TRUE(ReadToEnd(MakeFolderNode(folder.Path())));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"begin", "end"}));
}

// Wine's shell binds a folder that has gone and enumerates it as empty, so the read may end with a
// begin and an end; either way nothing is reported and the stop does not wait.
TEST_F(FolderReaderTest, VanishedFolderReportsNothingAndStopReturnsAtOnce)
{
    // The node outlives both temporary folders: the inner scope deletes them, leaving the node on
    // a folder that is gone.
    FolderNode node;
    {
        TempFolder parent;
        TempFolder gone(parent.Path());
        gone.AddFile("a.jpg");
        node = MakeFolderNode(gone.Path());
        ASSERT_TRUE(node.spParentFolder);
    }
    ASSERT_TRUE(reader.Start(sink, node));
    // Wait(0) returns WAIT_OBJECT_0 once the thread has ended. The pumping in between delivers
    // whatever the reader sends.
    ASSERT_TRUE(PumpMessagesUntil([&] { return reader.Wait(0) == WAIT_OBJECT_0; }));
    // The thread has ended, so the stop has nothing to wait for.
    EXPECT_TRUE(reader.StopAndPumpMessages());
    // Delivers messages still posted in the queue before they are checked.
    PumpPendingMessages();
    EXPECT_TRUE(sink.Items().empty());
    EXPECT_TRUE(sink.events.empty() || sink.events == (std::vector<std::string>{"begin", "end"}));
}

TEST_F(FolderReaderTest, UnboundFolderSendsNothingAndStopReturnsAtOnce)
{
    folder.AddFile("a.jpg");
    // A file is no folder to bind.
    FolderNode node = MakeFolderNode(folder.PathOf("a.jpg"));
    ASSERT_TRUE(node.spParentFolder);
    ASSERT_TRUE(reader.Start(sink, node));
    ASSERT_EQ(reader.Wait(5000), static_cast<DWORD>(WAIT_OBJECT_0));
    // The thread has ended, so the stop has nothing to wait for.
    EXPECT_TRUE(reader.StopAndPumpMessages());
    PumpPendingMessages();
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(FolderReaderTest, KeepsItsOwnCopyOfTheNode)
{
    folder.AddFile("a.jpg");
    folder.AddFile("b.png");
    {
        FolderNode node = MakeFolderNode(folder.Path());
        // The node is destroyed at the end of this scope while the read goes on, so the reader
        // must read from a copy.
        ASSERT_TRUE(reader.Start(sink, node));
        // The tree frees the node (a collapse) while the read goes on.
    }
    PumpMessagesUntil([&] { return sink.Ended(); });
    EXPECT_TRUE(reader.StopAndPumpMessages());
    EXPECT_EQ(sink.Items(), (std::vector<std::string>{"a.jpg", "b.png"}));
}

TEST_F(FolderReaderTest, StopRequestedInsideAnItemEndsAfterThatItem)
{
    for (int i = 0; i < 8; ++i)
        folder.AddFile("img" + std::to_string(i) + ".jpg");
    // Every item's handler asks for a stop, so the first item must also be the last.
    sink.onItem = [&] { reader.RequestStop(); };
    ASSERT_TRUE(reader.Start(sink, MakeFolderNode(folder.Path())));
    PumpMessagesUntil([&] { return sink.Ended(); });
    EXPECT_TRUE(reader.StopAndPumpMessages());
    EXPECT_EQ(sink.Items().size(), 1u);
    EXPECT_EQ(sink.events.back(), "end");
}

TEST_F(FolderReaderTest, StopDispatchesTheReadersMessagesUntilItEnds)
{
    // Forty files, so the read cannot end before the gate is opened.
    for (int i = 0; i < 40; ++i)
        folder.AddFile("img" + std::to_string(i) + ".jpg");
    Gate gate;
    // Wrapped, the reader gets its first item at once and then blocks in its second Next until the
    // gate opens.
    ASSERT_TRUE(reader.Start(sink, GatedFolder::Wrap(MakeFolderNode(folder.Path()), gate.Get())));
    // At least one item means the reader is past its first Next and is blocked in, or on its way
    // to, the second.
    ASSERT_TRUE(PumpMessagesUntil([&] { return sink.Items().size() >= 1; }));
    // Let go after the stop was asked for, the reader takes its next item, sees the stop and waits
    // in its last message: the stop must deliver it.
    reader.RequestStop();
    // Opened only after the stop was requested, so the reader takes its next item with the stop
    // already set.
    gate.Open();
    EXPECT_TRUE(reader.StopAndPumpMessages());
    EXPECT_EQ(reader.GetHandle(), nullptr);
    EXPECT_TRUE(sink.Ended());
    // The item taken after the gate opened is not reported, so the count stays at one.
    EXPECT_EQ(sink.Items().size(), 1u);
}

TEST_F(FolderReaderTest, QuitTakenDuringTheStopIsPostedAgain)
{
    for (int i = 0; i < 20; ++i)
        folder.AddFile("img" + std::to_string(i) + ".jpg");
    ASSERT_TRUE(reader.Start(sink, MakeFolderNode(folder.Path())));
    ASSERT_TRUE(PumpMessagesUntil([&] { return !sink.Items().empty(); }));
    ::PostQuitMessage(7);
    // The stop's pumping takes the WM_QUIT posted above, and must post it again with its code.
    EXPECT_TRUE(reader.StopAndPumpMessages());
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(FolderReaderTest, NestedStopAndStartInsideAStopChangeNothing)
{
    for (int i = 0; i < 20; ++i)
        folder.AddFile("img" + std::to_string(i) + ".jpg");
    TempFolder other;
    other.AddFile("other.jpg");
    FolderNode otherNode = MakeFolderNode(other.Path());

    // -1 marks "not run"; 0 afterwards means the call returned false.
    int nestedStop = -1, nestedStart = -1;
    bool stoppingSeen = false;
    Gate gate;
    // Runs while the outer stop pumps, because that is where the WM_APP below is dispatched.
    sink.onApp = [&] {
        stoppingSeen = reader.IsStopping();
        nestedStop = reader.StopAndPumpMessages();
        nestedStart = reader.Start(sink, otherNode);
        // Opened only after the nested calls, so the reader is still running while they are made.
        gate.Open();
    };
    // The reader waits for its second item until the message below has been dispatched.
    ASSERT_TRUE(reader.Start(sink, GatedFolder::Wrap(MakeFolderNode(folder.Path()), gate.Get())));
    ASSERT_TRUE(PumpMessagesUntil([&] { return !sink.Items().empty(); }));
    // Posted once an item has arrived, so it is dispatched by the stop below.
    sink.PostMessage(WM_APP);
    EXPECT_TRUE(reader.StopAndPumpMessages());
    PumpPendingMessages();

    EXPECT_TRUE(stoppingSeen);
    EXPECT_EQ(nestedStop, 0);
    EXPECT_EQ(nestedStart, 0);
    EXPECT_EQ(reader.GetHandle(), nullptr);
    // The nested Start read nothing from the other folder.
    EXPECT_TRUE(std::find(sink.events.begin(), sink.events.end(), "other.jpg") == sink.events.end());
    // One begin and one end: no second reader ran.
    EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "begin"), 1);
    EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "end"), 1);
}

TEST_F(FolderReaderTest, StartWhileAnEarlierThreadHasItsHandleIsRefused)
{
    folder.AddFile("a.jpg");
    FolderNode node = MakeFolderNode(folder.Path());
    ASSERT_TRUE(reader.Start(sink, node));
    // The thread may have ended by now, but the reader keeps its handle until a stop.
    PumpMessagesUntil([&] { return sink.Ended(); });
    // Refused while the earlier thread's handle is held.
    EXPECT_FALSE(reader.Start(sink, node));
    EXPECT_TRUE(reader.StopAndPumpMessages());
    // Accepted once the stop has released the handle.
    EXPECT_TRUE(reader.Start(sink, node));
}

TEST_F(FolderReaderTest, MessagesNotFromTheReaderAreRecognised)
{
    folder.AddFile("a.jpg");
    FolderNode node = MakeFolderNode(folder.Path());
    // Sent from this thread and posted: not the reader's.
    sink.SendMessage(WM_FOLDERREAD_ITEM, reinterpret_cast<WPARAM>(node.spParentFolder.p),
                     reinterpret_cast<LPARAM>(node.relativeList.Get()));
    // Posted with values that are no pointers; OnItem must not read them, because IsSentByReader
    // says no.
    sink.PostMessage(WM_FOLDERREAD_ITEM, 1, 2);
    PumpPendingMessages();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"?", "?"}));
    EXPECT_EQ(sink.fromReader, (std::vector<bool>{false, false}));
}

TEST_F(FolderReaderTest, StopOnAReaderThatNeverStartedReturnsAtOnce)
{
    EXPECT_TRUE(reader.StopAndPumpMessages());
    // Nothing is running, so there is nothing to stop: false.
    EXPECT_FALSE(reader.RequestStop());
}

// A worker whose work throws: the thread procedure catches it and the thread ends with code 0.
class ThrowingWorker : public CThreadImpl {
protected:
    DWORD Run() override { throw std::runtime_error("worker failed"); }
};

// Counts the hook's calls; reset by the test because the variable is global.
int g_hookCalls = 0;
void CountingHook(const char*)
{
    ++g_hookCalls;
}

TEST(ThreadImpl, ExceptionInRunEndsTheThreadWithCodeZero)
{
    // CountingHook is the unhandled-exception handler for the scope of this test.
    ScopedOverride<UnhandledExceptionHandler> handler(SetUnhandledExceptionHandler, CountingHook);
    g_hookCalls = 0;
    {
        // The worker is destroyed at the end of this scope, before the hook's count is checked.
        ThrowingWorker worker;
        ASSERT_TRUE(worker.Start());
        ASSERT_EQ(worker.Wait(5000), static_cast<DWORD>(WAIT_OBJECT_0));
        // Starts at 99, so a code that was never filled in would show.
        DWORD code = 99;
        ::GetExitCodeThread(worker.GetHandle(), &code);
        EXPECT_EQ(code, 0u);
        EXPECT_NE(worker.GetThreadId(), static_cast<DWORD>(-1));
    }
    // The exception thrown from Run reached the hook exactly once.
    EXPECT_EQ(g_hookCalls, 1);
}

}  // namespace
