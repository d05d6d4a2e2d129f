#pragma once

#include <juce_events/juce_events.h>

#include <memory>

// Takes the board lock for a call that a host may make from any thread.
//
// A hosted VST3 instance waits for the message thread (it takes the
// message-manager lock) inside its preparation and state calls made from
// another thread. If such a thread held the board lock first, the message
// thread could be waiting for the board lock at the same moment. So off the
// message thread the message-manager lock is always taken first.
class TravaBoardDoHost
{
public:
    explicit TravaBoardDoHost (const juce::CriticalSection& trava)
        : mensagens (precisaDoLockDeMensagens() ? std::make_unique<juce::MessageManagerLock>() : nullptr),
          board (trava)
    {
    }

private:
    static bool precisaDoLockDeMensagens()
    {
        auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        return mm != nullptr && ! mm->isThisTheMessageThread();
    }

    std::unique_ptr<juce::MessageManagerLock> mensagens;
    const juce::ScopedLock board;

    JUCE_DECLARE_NON_COPYABLE (TravaBoardDoHost)
};
