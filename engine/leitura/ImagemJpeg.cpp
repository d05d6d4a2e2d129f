#include "ImagemJpeg.h"

#include "ArquivoLimitado.h"
#include "MedidaImagem.h"

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace
{

// Real pictures have at most a dozen scans; thousands of tiny scans only
// make the decoder spin.
constexpr int maisVarreduras = 1000;

struct Erro
{
    jpeg_error_mgr padrao;
    std::jmp_buf salto;
};

[[noreturn]] void sair (j_common_ptr info)
{
    std::longjmp (reinterpret_cast<Erro*> (info->err)->salto, 1);
}

void calar (j_common_ptr) {}

void acompanhar (j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr> (info)->input_scan_number > maisVarreduras)
        sair (info);
}

// Only plain data lives in this frame, so leaving it by longjmp skips no
// destructor; `rgb` belongs to the caller.
bool lerJpeg (const unsigned char* dados, unsigned long tamanho, int& largura, int& altura, std::vector<JSAMPLE>& rgb)
{
    jpeg_decompress_struct jpeg;
    Erro erro;
    jpeg_progress_mgr progresso;

    jpeg.err = jpeg_std_error (&erro.padrao);
    erro.padrao.error_exit = sair;
    erro.padrao.output_message = calar;
    progresso.progress_monitor = acompanhar;

    if (setjmp (erro.salto) != 0)
    {
        jpeg_destroy_decompress (&jpeg);
        return false;
    }

    jpeg_create_decompress (&jpeg);
    jpeg.progress = &progresso;
    jpeg_mem_src (&jpeg, dados, tamanho);

    if (jpeg_read_header (&jpeg, TRUE) != JPEG_HEADER_OK)
    {
        jpeg_destroy_decompress (&jpeg);
        return false;
    }

    // Rows come out in the byte order of JUCE's RGB pixels.
    jpeg.out_color_space = juce::PixelRGB::indexB == 0 ? JCS_EXT_BGR : JCS_RGB;
    jpeg_calc_output_dimensions (&jpeg);

    if (! medidaAceitavel ({ (int) jpeg.output_width, (int) jpeg.output_height }) || jpeg.output_components != 3)
    {
        jpeg_destroy_decompress (&jpeg);
        return false;
    }

    largura = (int) jpeg.output_width;
    altura = (int) jpeg.output_height;
    rgb.resize ((size_t) largura * (size_t) altura * 3);

    jpeg_start_decompress (&jpeg);

    while (jpeg.output_scanline < jpeg.output_height)
    {
        JSAMPROW linha = rgb.data() + (size_t) jpeg.output_scanline * (size_t) largura * 3;
        if (jpeg_read_scanlines (&jpeg, &linha, 1) != 1)
            break; // ran out of data: the rest stays as libjpeg left it
    }

    jpeg_finish_decompress (&jpeg);
    jpeg_destroy_decompress (&jpeg);
    return true;
}
} // namespace

juce::Image ImagemJpeg::decodificar (const void* dados, size_t tamanho)
{
    if (dados == nullptr || tamanho <= 16 || tamanho > (size_t) maiorFoto)
        return {};

    int largura = 0, altura = 0;
    std::vector<JSAMPLE> rgb;

    if (! lerJpeg (static_cast<const unsigned char*> (dados), (unsigned long) tamanho, largura, altura, rgb))
        return {};

    juce::Image imagem (juce::Image::RGB, largura, altura, false);
    {
        juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::writeOnly);

        if (pixels.pixelStride != 3)
            return {};

        const auto linha = (size_t) largura * 3;
        for (int y = 0; y < altura; ++y)
            std::memcpy (pixels.getLinePointer (y), rgb.data() + (size_t) y * linha, linha);
    }

    return imagem;
}
