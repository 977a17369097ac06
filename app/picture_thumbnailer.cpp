#include "app/picture_thumbnailer.h"

#include <new>

using namespace TAVLib;

CPictureThumbnailer::~CPictureThumbnailer()
{
    // Before the members that Run uses go.
    Shutdown();
}

void CPictureThumbnailer::Request(HWND hWnd, UINT msg, const char* path)
{
    if (m_shutDown)
        return;
    Job job;
    job.hWnd = hWnd;
    job.msg = msg;
    job.path = path ? path : "";
    job.serial = ++m_serial;
    // A job whose message was lost has ended all the same: it does not hold up this one.
    if (!CollectEnded()) {
        RequestStop();
        m_waiting = job;
        m_hasWaiting = true;
        return;
    }
    m_hasWaiting = false;
    StartJob(job);
}

void CPictureThumbnailer::Cancel()
{
    ++m_serial;
    m_hasWaiting = false;
    RequestStop();
}

bool CPictureThumbnailer::StartJob(const Job& job)
{
    m_job = job;
    m_result.Release();
    return Start();
}

bool CPictureThumbnailer::CollectEnded()
{
    if (!GetHandle())
        return true;
    if (Wait(0) != WAIT_OBJECT_0 || !Close())
        return false;
    m_result.Release();
    return true;
}

CTavThumbnailPtr CPictureThumbnailer::TakeResult(WPARAM serial)
{
    if (!GetHandle() || serial != m_job.serial)
        return CTavThumbnailPtr();
    // The worker posts its message last: its end follows at once.
    Wait(INFINITE);
    Close();
    CTavThumbnailPtr made = m_result;
    m_result.Release();
    if (m_job.serial != m_serial)
        made.Release();
    if (m_hasWaiting) {
        m_hasWaiting = false;
        StartJob(m_waiting);
    }
    return made;
}

void CPictureThumbnailer::Shutdown()
{
    m_shutDown = true;
    Cancel();
    Stop();
    m_result.Release();
}

DWORD CPictureThumbnailer::Run()
{
    // The file is read afresh: the window's image of it is closed once its tags are shown.
    {
        CTavMemFileIo file(m_job.path.c_str());
        try {
            // A job no longer wanted is not decoded, the longest part of the work.
            if (!ShouldStop() && SUCCEEDED(ReadPicture(file)) && !ShouldStop())
                m_result = MakeThumbnail(file.GetData(), file.GetSize());
        } catch (const std::bad_alloc&) {
            // Too little memory for the picture: no thumbnail, as for a picture that does not decode.
            m_result.Release();
        }
    }
    ::PostMessageA(m_job.hWnd, m_job.msg, m_job.serial, 0);
    return 0;
}

HRESULT CPictureThumbnailer::ReadPicture(CTavMemFileIo& file)
{
    HRESULT result = file.Open(1);
    return SUCCEEDED(result) ? ReadPictureOf(file) : result;
}

CTavThumbnailPtr CPictureThumbnailer::MakeThumbnail(const BYTE* data, DWORD size)
{
    return MakeThumbnailFromPicture(data, size);
}
