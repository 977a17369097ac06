// The picture thumbnailer's worker on files made here: only the newest request's thumbnail is
// handed out, a job no longer wanted is not decoded, a finished job whose message never came does
// not hold up the next one, and a stop ends the job after its read.
#include "app/picture_thumbnailer.h"
#include "metadata/image/image_fixtures.h"
#include "support/gtest.h"
#include "support/temp_folder.h"

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace korvi_test;
using namespace TAVLib;

namespace {

const UINT kMadeMsg = WM_APP + 1;
const DWORD kTimeoutMs = 10000;

using Size = std::pair<UINT, UINT>;
const Size kNone = {0, 0};

// Counts the two steps of its jobs; on request, holds the next job after its read until it is
// asked to stop. The calls that ask a job to stop are wrapped here, so that the held job wakes
// once its stop is requested.
class ObservedThumbnailer : public CPictureThumbnailer {
public:
    ObservedThumbnailer()
        : m_held(::CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_stopAsked(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
    }
    // Before this class's steps go.
    ~ObservedThumbnailer() override
    {
        Shutdown();
        ::CloseHandle(m_held);
        ::CloseHandle(m_stopAsked);
    }

    void Request(HWND hWnd, UINT msg, const char* path)
    {
        CPictureThumbnailer::Request(hWnd, msg, path);
        if (ShouldStop())
            ::SetEvent(m_stopAsked);
    }
    void Cancel()
    {
        CPictureThumbnailer::Cancel();
        ::SetEvent(m_stopAsked);
    }
    // The stop requested (as the thumbnailer's own Shutdown first does) before the held job wakes;
    // then the thread is waited for.
    void Shutdown()
    {
        Cancel();
        CPictureThumbnailer::Shutdown();
    }

    void HoldNextJobAfterItsRead()
    {
        ::ResetEvent(m_stopAsked);
        m_hold = true;
    }
    bool WaitUntilHeld() const { return ::WaitForSingleObject(m_held, kTimeoutMs) == WAIT_OBJECT_0; }

    std::atomic<int> reads{0};
    std::atomic<int> decodes{0};

protected:
    HRESULT ReadPicture(CTavMemFileIo& file) override
    {
        HRESULT result = CPictureThumbnailer::ReadPicture(file);
        ++reads;
        if (m_hold.exchange(false)) {
            ::SetEvent(m_held);
            ::WaitForSingleObject(m_stopAsked, kTimeoutMs);
        }
        return result;
    }
    CTavThumbnailPtr MakeThumbnail(const BYTE* data, DWORD size) override
    {
        ++decodes;
        return CPictureThumbnailer::MakeThumbnail(data, size);
    }

private:
    std::atomic<bool> m_hold{false};
    HANDLE m_held;
    HANDLE m_stopAsked;
};

class PictureThumbnailerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_window);
        m_wide = m_folder.AddFile("wide.jpg", image_test::PlainJpeg(300, 200));
        m_high = m_folder.AddFile("high.jpg", image_test::PlainJpeg(200, 300));
        m_square = m_folder.AddFile("square.jpg", image_test::PlainJpeg(200, 200));
    }
    void TearDown() override { ::DestroyWindow(m_window); }

    void Request(const std::string& path) { m_thumbnailer.Request(m_window, kMadeMsg, path.c_str()); }

    // Hands the thumbnailer its messages, as the window would, until it is idle and none is left;
    // what each one gave.
    std::vector<Size> TakeAll()
    {
        std::vector<Size> taken;
        DWORD start = ::GetTickCount();
        for (;;) {
            MSG msg;
            if (::PeekMessageA(&msg, m_window, kMadeMsg, kMadeMsg, PM_REMOVE)) {
                CTavThumbnailPtr made = m_thumbnailer.TakeResult(msg.wParam);
                taken.push_back(made ? Size(made->GetWidth(), made->GetHeight()) : kNone);
                continue;
            }
            if (!m_thumbnailer.IsBusy() || ::GetTickCount() - start > kTimeoutMs)
                break;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        EXPECT_FALSE(m_thumbnailer.IsBusy());
        return taken;
    }

    TempFolder m_folder;
    std::string m_wide, m_high, m_square;
    HWND m_window = nullptr;
    ObservedThumbnailer m_thumbnailer;
};

TEST_F(PictureThumbnailerTest, TheNewestRequestWinsAndAJobNoLongerWantedIsNotDecoded)
{
    m_thumbnailer.HoldNextJobAfterItsRead();
    Request(m_wide);
    ASSERT_TRUE(m_thumbnailer.WaitUntilHeld());
    // The high one waits for the wide one to end and gives way to the square one.
    Request(m_high);
    Request(m_square);
    EXPECT_EQ((std::vector<Size>{kNone, {160, 160}}), TakeAll());
    EXPECT_EQ(2, m_thumbnailer.reads);
    EXPECT_EQ(1, m_thumbnailer.decodes);
}

TEST_F(PictureThumbnailerTest, AThumbnailMadeForAnOlderRequestIsDropped)
{
    struct Case {
        const char* what;
        std::function<void()> after;
        std::vector<Size> taken;
    };
    const Case cases[] = {
        {"the preview emptied", [this] { m_thumbnailer.Cancel(); }, {kNone}},
        {"another file asked for", [this] { Request(m_high); }, {kNone, {106, 160}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Request(m_wide);
        // Made, its message waiting.
        ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), m_thumbnailer.Wait(kTimeoutMs));
        c.after();
        EXPECT_EQ(c.taken, TakeAll());
    }
}

TEST_F(PictureThumbnailerTest, AJobWhoseMessageNeverCameDoesNotHoldUpTheNext)
{
    Request(m_wide);
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), m_thumbnailer.Wait(kTimeoutMs));
    MSG lost;
    ASSERT_TRUE(::PeekMessageA(&lost, m_window, kMadeMsg, kMadeMsg, PM_REMOVE));
    Request(m_high);
    EXPECT_EQ((std::vector<Size>{{106, 160}}), TakeAll());
    // The lost message, should it come after all, changes nothing.
    EXPECT_FALSE(m_thumbnailer.TakeResult(lost.wParam));
    Request(m_square);
    EXPECT_EQ((std::vector<Size>{{160, 160}}), TakeAll());
}

TEST_F(PictureThumbnailerTest, AStopEndsTheJobAfterItsReadAndNothingRunsAfterIt)
{
    m_thumbnailer.HoldNextJobAfterItsRead();
    Request(m_wide);
    ASSERT_TRUE(m_thumbnailer.WaitUntilHeld());
    m_thumbnailer.Shutdown();
    EXPECT_EQ(nullptr, m_thumbnailer.GetHandle());
    EXPECT_EQ(1, m_thumbnailer.reads);
    EXPECT_EQ(0, m_thumbnailer.decodes);
    Request(m_high);
    EXPECT_FALSE(m_thumbnailer.IsBusy());
    // The stopped job's message gives nothing.
    EXPECT_EQ((std::vector<Size>{kNone}), TakeAll());
    EXPECT_EQ(1, m_thumbnailer.reads);
}

}  // namespace
