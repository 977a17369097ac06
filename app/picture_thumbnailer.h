// Thumbnails made from files' pictures on a worker thread, one file at a time, so that a large or
// damaged picture never holds the window: the window hears by a posted message when one is made.
#pragma once

#include "app/thread_impl.h"
#include "metadata/image/tav_thumbnail.h"

#include <string>

class CPictureThumbnailer : public CThreadImpl {
public:
    CPictureThumbnailer() = default;
    // Waits for a thumbnail still being made (the work of one picture is bounded).
    ~CPictureThumbnailer() override;

    // Makes the thumbnail of the picture of the file at path (TAVLib::MakeThumbnailFromPicture)
    // for the window, which gets msg with the serial as wParam once it is made or has failed.
    // While an earlier one is being made this one waits, in place of any that waited before it,
    // until that one has been taken.
    void Request(HWND hWnd, UINT msg, const char* path, UINT serial);

    // On msg: the thumbnail made (null when the picture gives none) and the serial it was asked
    // with; the waiting request, if any, starts. Null, serial 0, when nothing had been made.
    TAVLib::CTavThumbnailPtr TakeResult(UINT* serial);

    // Whether a thumbnail is being made, or made and not yet taken, or waiting.
    bool IsBusy() const { return GetHandle() != nullptr || m_hasWaiting; }

protected:
    DWORD Run() override;

private:
    struct Job {
        HWND hWnd = nullptr;
        UINT msg = 0;
        std::string path;
        UINT serial = 0;
    };
    bool StartJob(const Job& job);

    Job m_job;
    Job m_waiting;
    bool m_hasWaiting = false;
    // Written by the worker; read only once its thread has ended.
    TAVLib::CTavThumbnailPtr m_result;
};
