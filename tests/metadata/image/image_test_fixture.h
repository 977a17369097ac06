// The fixture of the image tests: files made in code, written to a scratch folder, opened and
// read by the image object.
#pragma once

#include "metadata/image/tav_image.h"
#include "metadata/registry/tav_library.h"

#include "image_fixtures.h"
#include "support/gtest.h"
#include "support/temp_folder.h"

#include <functional>
#include <string>
#include <vector>

class ImageTest : public ::testing::Test {
protected:
    // Writes the bytes as a file of the scratch folder, opens and reads it.
    // Each file gets a name of its own: earlier images of a test may still hold theirs.
    TAVLib::CTavImagePtr OpenAndRead(const std::vector<BYTE>& bytes, const char* name = nullptr)
    {
        m_path = m_folder.AddFile(name ? name : "fixture" + std::to_string(++m_serial) + ".jpg", bytes);
        HRESULT opened = S_OK;
        HRESULT read = S_OK;
        TAVLib::CTavImagePtr image = m_library.ReadImage(m_path.c_str(), &opened, &read);
        EXPECT_EQ(opened, S_OK) << m_path;
        EXPECT_EQ(read, S_OK) << (image ? image->GetReadError().GetString() : "");
        return image;
    }

    TAVLib::CTavImagePtr Read(const std::function<void(Exiv2::Image&)>& fill)
    {
        return OpenAndRead(image_test::JpegWithMetadata(fill));
    }

    // The front object's text of a tag's value (what the file list's cells and the property view
    // show) in a file the callback fills; a failure when the file has no such value.
    CString DisplayTextOf(const std::function<void(Exiv2::Image&)>& fill, DWORD id)
    {
        TAVLib::CTavImagePtr image = Read(fill);
        TAVLib::CTavVarPtr value = image->GetMetadata() ? image->GetMetadata()->GetValue(id) : TAVLib::CTavVarPtr();
        if (!value) {
            ADD_FAILURE() << "no value of " << std::hex << id;
            return CString();
        }
        return m_library.FormatTagValue(id, value);
    }

    TAVLib::CTavLibrary m_library;
    korvi_test::TempFolder m_folder;
    std::string m_path;
    int m_serial = 0;
};
