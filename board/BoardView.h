#pragma once

#include "FotoCache.h"
#include "FundoDoBoard.h"
#include "ImagemDaGaveta.h"
#include "PedalVivo.h"
#include "PinturaBoard.h"
#include "QuadroDoBoard.h"
#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The board as the player sees it: the chain's pedals packed into centred
// rows of equal height, the input and output jacks, one or two amplifier
// slots on the right and the drawer along the bottom. Reads the engine on the
// message thread and changes the board only through the engine's operations;
// after each change the engine's boardMudou makes the editor call atualizar.
class BoardView : public juce::Component,
                  public juce::Timer
{
public:
    // One slot of the chain.
    struct Item
    {
        Slot* slot = nullptr;                // not owned
        juce::Image imagem;                  // the catalogue photo (shared), null without one
        float aspecto = 0.8f;                // photo width / height
        juce::Rectangle<float> retAtual;     // where the pedal is drawn now
        juce::Rectangle<float> retAlvo;      // where the packing puts it
        FotoCache imagemCache;               // the photo at the drawn pixel size
    };

    // One entry of the drawer.
    struct ItemGaveta
    {
        const PedalInfo* info = nullptr;     // not owned; valid until the next atualizar
        juce::Rectangle<float> ret;          // where it was last painted
    };

    explicit BoardView (ZirvanoProcessor& processador);
    ~BoardView() override;

    // Rebuilds the items and the drawer from the engine, then the areas and
    // an animated layout. Called at construction and on every boardMudou.
    void atualizar();

    // The areas and buttons from the size, the drawer state and whether a
    // right amplifier is present.
    void calcularAreas();

    // Pedal targets, jacks and amplifier parts; with `animar` the pedals
    // slide to their targets, else they jump there.
    void layout (bool animar);

    // The largest common height at which pedals of these width/height
    // ratios fit `area` in centred rows, and their rectangles in order.
    // `altura` receives the height (unchanged for an empty list).
    std::vector<juce::Rectangle<float>> empacotar (const std::vector<float>& aspectos,
                                                   juce::Rectangle<float> area,
                                                   float& altura) const;

    // The reduced area in which the pedals are packed: `areaPedais` less
    // room for the jacks at the sides and for the controls above and below.
    juce::Rectangle<float> areaDoEmpacotamento() const;

    // Mouse editing (BoardView_Mouse.cpp).
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& roda) override;

    // The amplifier position under `ponto` (0, 1 or -1); `naChave` tells
    // whether the point is on that amplifier's switch.
    int ampEm (juce::Point<float> ponto, bool& naChave) const;

    // Where the dragged pedal would land if dropped at `ponto`: the chain
    // position, among the other pedals, whose trial packing puts it nearest
    // to the point.
    int procurarInsercao (juce::Point<float> ponto) const;

    // The menu of pedal `indice` (BoardView_Menu.cpp): built from the engine
    // as it stands, shown at the mouse, its choice carried out later for the
    // slot it was built for, if that slot is still on the board.
    void menuDoPedal (int indice);
    juce::PopupMenu montarMenuDoPedal (int indice) const;
    void escolherNoMenuDoPedal (Slot* slot, const juce::String& id, int resultado);

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The pieces of the paint, in the order paint() calls them.
    void desenharAmp (juce::Graphics& g, int posicao);
    void desenharBoard (juce::Graphics& g);
    void desenharCabos (juce::Graphics& g, bool primeiraPassada);
    void desenharPedal (juce::Graphics& g, Item& item, juce::Rectangle<float> r, bool flutuante, bool destacado);
    void desenharGaveta (juce::Graphics& g);

    // The cables from the input socket through the pedals on the board to the
    // output socket, in drawing order, and the area one of them draws in.
    void cabosDePedais (std::vector<CaboDePedal>& lista) const;
    static juce::Rectangle<float> areaDoCabo (const CaboDePedal& cabo);

    // Where the pedal in the hand is drawn, and the hint above it (or null).
    juce::Rectangle<float> retDoArrasto() const;
    const juce::String* dicaDoArrasto() const;

    // Everything desenharPedal draws for a pedal at `r` (shadow, body and the
    // controls under it) lies in areaDoPedal; the hint over a pedal carried
    // at `r`, in retDaDica.
    static juce::Rectangle<float> areaDoPedal (juce::Rectangle<float> r);
    static juce::Rectangle<int> retDaDica (juce::Rectangle<float> r);

    // What changed since the last frame asked for (BoardView_Mudancas.cpp):
    // the frame as the view stands now, and the areas whose pixels differ
    // from the last one's (the whole view when a part spanning it changed);
    // the new frame becomes the last. repintarMudancas repaints those areas,
    // repintarInteiro the whole view, after which the next frame is compared
    // with nothing (it reads nothing of the items, whose slots may be gone
    // inside an engine operation).
    void fazerQuadro (QuadroDoBoard& q) const;
    juce::RectangleList<int> areaMudada();
    void repintarMudancas();
    void repintarInteiro();

    // Where the path badge of a pedal drawn at `pedal` goes: under it, left
    // of the footswitch's lamp where the pedal is wide enough, else between
    // the switch and the "•••" button, else (a narrow pedal, whose controls
    // fill its width) just left of the pedal. Never on the lamp, the switch,
    // the handle or the "•••" button.
    static juce::Rectangle<float> lugarDaEtiqueta (juce::Rectangle<float> pedal);

    // Live pedal views (BoardView_Vivos.cpp): every pedal whose plug-in is
    // loaded shows its own editor over its place. sincronizarVivos makes,
    // places, shows or hides and deletes them; the editor shell calls it on
    // every tick too.
    void sincronizarVivos();

    // The slot's live view gives its editor up (deleted at once) and stays
    // away until the slot leaves `soltos` or the board.
    void soltarVivo (Slot* slot);

    // Whether the slot's own editor is shown live over its place.
    bool vivoAtivo (Slot* slot) const;

    // Where item `indice`'s live view goes, for an editor of size `editor`:
    // `origem` is the view's position in its window, `naTela` whether the
    // view is in a window and showing.
    PedalVivo::Colocacao colocacaoDoVivo (int indice, juce::Point<int> editor, juce::Point<int> origem,
                                          bool naTela) const;

    // One animation step: every pedal moves 28 % of the way to its target;
    // the timer stops once all have arrived.
    void timerCallback() override;

    //==========================================================================
    std::function<void (Slot*)> abrirPedal;
    std::function<void()> repintarTudo;
    std::function<void()> reprocurar;

    ZirvanoProcessor& proc;

    std::vector<Item> itens;
    std::vector<ItemGaveta> itensGaveta;

    juce::Rectangle<float> areaBoard;
    juce::Rectangle<float> areaPedais;
    juce::Rectangle<float> areaGaveta;
    juce::Rectangle<float> botaoGaveta;
    juce::Rectangle<float> jackEntrada, jackSaida;
    juce::Rectangle<float> areaAmps;
    std::array<juce::Rectangle<float>, 2> retAmp;
    std::array<juce::Rectangle<float>, 2> retFotoAmp;
    std::array<juce::Rectangle<float>, 2> retChaveAmp;
    std::array<juce::Rectangle<float>, 2> retPlugueAmp;
    std::array<FotoCache, 2> imagemAmpCache;
    int ampSobMouse = -1, chaveAmpSobMouse = -1;

    float alturaPedal = 120.0f;
    bool gavetaAberta = true;

    int arrastado = -1;
    const PedalInfo* infoArrastada = nullptr;
    juce::Image imagemArrastada;
    float aspectoArrastado = 1.0f;
    juce::Point<float> pontoPega;
    juce::Point<float> posMouse;
    int insercao = -1;
    bool arrastando = false, sobreGaveta = false;
    int pressionado = -1, pressionadoGaveta = -1;
    int pedalSobMouse = -1, gavetaSobMouse = -1;
    bool pisanteSobMouse = false, xSobMouse = false;
    int ampAlvo = -1;
    juce::Rectangle<float> botaoAtualizar;
    float rolagemGaveta = 0.0f, rolagemMax = 0.0f;
    bool alcaSobMouse = false, pontosSobMouse = false, pressionouAlca = false;
    std::map<Slot*, std::unique_ptr<PedalVivo>> vivos;
    std::set<Slot*> soltos;
    bool vivosLigados = true;

    // What the press (and the drag that follows it) is about: the pedal's
    // slot and id, or the drawer record's id. A boardMudou in the middle of
    // a drag (MIDI, a preset, a rescan) renumbers the chain and replaces the
    // catalogue's records; the press follows its pedal or record, and ends
    // when that is gone.
    Slot* slotPressionado = nullptr;
    juce::String idPressionado;

    // Fonts, texts, scratch lists and the drawer's photo copies of the paint.
    PinturaBoard pintura;

    // The room, the amplifier slots, the plate and the hint line, kept as
    // an image where the platform's renderer makes that worth it.
    FundoDoBoard fundo;

    // The drawer, kept as an image on the same terms.
    ImagemDaGaveta gaveta;

    // The last frame asked for, and the next one's storage.
    QuadroDoBoard quadro, quadroNovo;

private:
    void colocarPartesDoAmp (int posicao);
    int pedalEm (juce::Point<float> ponto) const;
    int gavetaEm (juce::Point<float> ponto) const;
    void pressionarPedal (int indice, bool naAlca, juce::Point<float> ponto);
    void reencontrarPressionado();
    void largar();
    void desenharFundo (juce::Graphics& g);
    FundoDoBoard::Chave chaveDoFundo (float escala) const;
    void desenharSala (juce::Graphics& g);
    void desenharTextosDoBoardVazio (juce::Graphics& g);
    void desenharArrasto (juce::Graphics& g);
    void disporGaveta();
    void preencherChaveDaGaveta (ImagemDaGaveta::Chave& c, float escala) const;
    void pintarGaveta (juce::Graphics& g);
    juce::Rectangle<int> cobertoPeloAmp (int posicao, float escala);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoardView)
};
