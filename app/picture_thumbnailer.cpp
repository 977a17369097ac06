#include "app/picture_thumbnailer.h"

#include "metadata/image/tav_io.h"

#include <new>

using namespace TAVLib;

CPictureThumbnailer::~CPictureThumbnailer()
{
    // Before the members that Run uses go.
    Stop();
}

void CPictureThumbnailer::Request(HWND hWnd, UINT msg, const char* path, UINT serial)
{
    Job job;
    job.hWnd = hWnd;
    job.msg = msg;
    job.path = path ? path : "";
    job.serial = serial;
    if (GetHandle()) {
        m_waiting = job;
        m_hasWaiting = true;
        return;
    }
    StartJob(job);
}

bool CPictureThumbnailer::StartJob(const Job& job)
{
    m_job = job;
    m_result.Release();
    return Start();
}

CTavThumbnailPtr CPictureThumbnailer::TakeResult(UINT* serial)
{
    *serial = 0;
    if (!GetHandle())
        return CTavThumbnailPtr();
    // The worker posts its message last: its end follows at once.
    Wait(INFINITE);
    Close();
    *serial = m_job.serial;
    CTavThumbnailPtr made = m_result;
    m_result.Release();
    if (m_hasWaiting) {
        m_hasWaiting = false;
        StartJob(m_waiting);
    }
    return made;
}

DWORD CPictureThumbnailer::Run()
{
    // The file is read afresh: the window's image of it is closed once its tags are shown.
    {
        CTavMemFileIo file(m_job.path.c_str());
        try {
            if (SUCCEEDED(file.Open(1)) && SUCCEEDED(file.ReadWhole()))
                m_result = MakeThumbnailFromPicture(file.GetData(), file.GetSize());
        } catch (const std::bad_alloc&) {
            // Too little memory for the picture: no thumbnail, as for a picture that does not decode.
            m_result.Release();
        }
    }
    ::PostMessageA(m_job.hWnd, m_job.msg, m_job.serial, 0);
    return 0;
}
