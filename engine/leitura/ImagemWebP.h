#pragma once

#include <juce_graphics/juce_graphics.h>

// WebP pictures, decoded with libwebp; JUCE's default formats stop at PNG,
// JPEG and GIF. Reading only: pedal pictures are never written back.
class ImagemWebP : public juce::ImageFileFormat
{
public:
    juce::String getFormatName() override;
    bool canUnderstand (juce::InputStream& entrada) override;
    bool usesFileExtension (const juce::File& arquivo) override;
    juce::Image decodeImage (juce::InputStream& entrada) override;
    bool writeImageToStream (const juce::Image&, juce::OutputStream&) override;

    // Decodes a whole WebP file held in memory; invalid on failure, on an
    // animation, or on a picture larger than medidaAceitavel allows.
    static juce::Image decodificar (const void* dados, size_t tamanho);
};
