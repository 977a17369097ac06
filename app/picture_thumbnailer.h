// Thumbnails made from files' pictures on a worker thread, one file at a time, so that a large or
// damaged picture never holds the window: the window hears by a posted message when one is made.
#pragma once

#include "app/thread_impl.h"
#include "metadata/image/tav_io.h"
#include "metadata/image/tav_thumbnail.h"

#include <string>

// Holds the whole road of such a thumbnail: what was asked for last, the job being made, the one
// waiting for it, and which result is still wanted. Only the newest request's thumbnail is ever
// handed out.
class CPictureThumbnailer : public CThreadImpl {
public:
    CPictureThumbnailer() = default;
    // Waits for a thumbnail still being made (the work of one picture is bounded).
    ~CPictureThumbnailer() override;

    // Makes the thumbnail of the picture of the file at path (TAVLib::MakeThumbnailFromPicture)
    // for the window, which gets msg with the job's serial as wParam once it is made or has failed.
    // Whatever was asked for before is no longer wanted: a job being made is asked to stop after
    // its read, and this one waits, in place of any that waited before it, until that one has
    // ended. Nothing happens after Shutdown.
    void Request(HWND hWnd, UINT msg, const char* path);
    // Nothing asked for so far is wanted any more: a waiting job is dropped, a running one asked to
    // stop, and what it makes is not handed out.
    void Cancel();
    // On msg, with its wParam: the thumbnail made for the newest request, null when the picture
    // gives none or it was made for an older one. The waiting job, if any, starts. A message of a
    // job already collected changes nothing.
    TAVLib::CTavThumbnailPtr TakeResult(WPARAM serial);
    // For good: the job being made ends after its read (or its decode, if that has begun), the
    // thread is waited for and nothing asked for later runs. For the window's close.
    void Shutdown();

    // Whether a thumbnail is being made, or made and not yet taken, or waiting.
    bool IsBusy() const { return GetHandle() != nullptr || m_hasWaiting; }

protected:
    DWORD Run() override;
    // The two steps of a job, on the worker: the file read as far as its picture needs
    // (ReadPictureOf), then the picture decoded into the thumbnail. A stop requested meanwhile is
    // honoured between them.
    virtual HRESULT ReadPicture(TAVLib::CTavMemFileIo& file);
    virtual TAVLib::CTavThumbnailPtr MakeThumbnail(const BYTE* data, DWORD size);

private:
    struct Job {
        HWND hWnd = nullptr;
        UINT msg = 0;
        std::string path;
        UINT serial = 0;
    };
    bool StartJob(const Job& job);
    // Closes the handle of a job that has ended, whether or not its message came; false while it
    // runs. What it made is dropped.
    bool CollectEnded();

    // The serial of the newest request (or cancel): a result made under another is stale.
    UINT m_serial = 0;
    bool m_shutDown = false;
    // The job of the thread; written only while no thread runs.
    Job m_job;
    Job m_waiting;
    bool m_hasWaiting = false;
    // Written by the worker; read only once its thread has ended.
    TAVLib::CTavThumbnailPtr m_result;
};
