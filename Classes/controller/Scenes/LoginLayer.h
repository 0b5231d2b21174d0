// The login screen: the gate to the road map, with the Facebook and Twitter connect buttons.
#pragma once

#include "controller/Dialogs/DialogPresence.h"
#include "engine/scene/Layer.h"

namespace eng {
class CustomEvent;
}
class QNButton;

// Built whole by its constructor: the sky, the logo, Play, the two bobbing connect buttons,
// sixteen still clouds from "login_clouds@2x.plist", the turning wheel and the swinging anchor,
// over "wood_creak.mp4" and "loading_sound.mp4" looping (when sound is on).
//
// Play disables itself, preloads a rewarded video, refreshes the deal catalogue (not awaited)
// and logs the device in. A good login, or a failed one while a session token is stored, stops
// the sounds, empties the sprite-frame cache and pushes a loading scene for the road map's six
// pictures; the uploads of game logs, coin transactions and souvenir logs then run one after
// another, each started when the one before has finished, whatever its result. When the
// pictures are in, the loading scene is popped and the login scene replaced by the road map,
// which is then the only scene. A failed login without a stored token shows the no-network
// dialog over the screen; Play takes touches again either way.
//
// The Facebook button closes an open session and otherwise opens one with "user_friends"; the
// login-status event then fetches the own profile when none is cached, and the profile greets
// with the message box "Connected as". The Twitter button logs in and greets the same way.
// Without a Facebook session (outside an Android process) the Facebook button and the event do
// nothing; without a Java platform the bridges only log.
//
// Destroying the layer empties the texture cache (textures still shown stay alive), drops the
// screen's named frames and logs "removed login layer frames".
class LoginLayer : public eng::Layer {
  public:
    // Null when the layer cannot be made.
    static LoginLayer* create();
    LoginLayer();
    ~LoginLayer() override;
    // Starts decoding the screen's large pictures and those of the loading screen its Play
    // opens, so that they are ready when needed (see eng::TextureCache::prefetchImage).
    static void prefetchArt();
    // The engine layer's initialisation only; the constructor built the screen.
    bool init() override;

    // The three buttons' handlers, each acting when a touch ends on its button.
    void addOnTouchListeners();
    // The wheel (+40 degrees in 1 s, back in 1 s, +130 in 1.5 s, for ever) and the anchor
    // (swinging between -40 and +40 degrees, 1.2 s each way with 0.1 s pauses).
    void addAnimations();
    // Loads the cloud sheet and places the sixteen clouds.
    void addClouds();
    // The Facebook button: closes the open session, or opens it with the login interface.
    void login();
    // The login-status event: an open session without a cached own profile fetches it.
    void onSessionStateChanged(eng::CustomEvent* event);
    // While the session is open: fetches the own profile and greets the user by name.
    void fetchUserDetail();

    QNButton* getPlayButton() const { return playButton; }
    QNButton* getFacebookButton() const { return fbConnectButton; }
    QNButton* getTwitterButton() const { return twitterConnectButton; }

  private:
    void addBackground();
    void addButtons();
    void startBobbing();
    void listenForSessionChanges();
    void startSounds();

    void onPlay();
    void onLoginComplete(bool success);
    void openLoadingScene();
    static void startUploads();
    static void onLoadingDone();
    static void connectTwitter();

    QNButton* fbConnectButton = nullptr;
    QNButton* twitterConnectButton = nullptr;
    QNButton* playButton = nullptr;
    // Lets the login's reply leave a layer that is gone alone.
    dialogs::Presence presence_;
};
